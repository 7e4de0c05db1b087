// Coordinates of a municipality against the range of its IBGE code in TABMUNICIPIO (stored negated for MG).

#include "verificacoescadastro.h"

#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/data/columntext.h"
#include "platform/data/decimal.h"
#include "platform/os/errormessage.h"

#include <stdexcept>

namespace validation {

namespace {

// Reads the coordinate range of a municipality from TABMUNICIPIO, either to show it as text or to
// test a typed coordinate against it. Both jobs are written once, in intervalo and
// intervaloPermitido, and a flag selects the Eixo that supplies the column stem and messages for
// latitude or longitude. The four public methods only fix that flag. Database failures are shown
// to the user and turned into an empty text or a refusal, and FechaConexoes is called after the
// query object is gone.
struct Eixo
{
    const char *coluna; // LATITUDE or LONGITUDE
    const char16_t *rotulo;
    const char16_t *erroIntervalo;
    const char16_t *erroVerificacao;
};

const Eixo Latitude { "LATITUDE", u"Latitude entre: ", u"Erro ao buscar intervalo de latitude! ",
    u"Erro ao verificar se a latitude está dentro do intervalo permitido! " };
const Eixo Longitude { "LONGITUDE", u"Longitude entre: ", u"Erro ao buscar intervalo de longitude! ",
    u"Erro ao verificar se a longitude esta dentro do intervalo permitido! " };

// The check's message and, on a second line, the failure's own text.
void mostraErro(const char16_t *mensagem, const std::exception &erro)
{
    core::ExibeMensagem(QString::fromUtf16(mensagem) + core::RetornaQuebraLinha() + platform::os::errorMessage(erro),
        platform::ui::MessageType::Error);
}

} // namespace

// Gives a text such as "Latitude entre: -22.9 e -14.2", or an empty one when the code is blank,
// has no row or the query fails.
QString TVerificacoesCadastro::intervalo(const QString &codigo, bool latitude)
{
    if (codigo.trimmed().isEmpty())
        return {};
    const Eixo &eixo = latitude ? Latitude : Longitude;
    const QString c = QString::fromLatin1(eixo.coluna);
    QString resultado;
    {
        // The inner block destroys the query before FechaConexoes runs below it.
        Intercept::TFDQuery::TFDQuery query;
        query.setConnection(&Conexao);
        try {
            // Negation reverses the order of the bounds, so for MG the negated maximum becomes the
            // minimum: a stored 14.2 to 22.9 is read as -22.9 to -14.2. The aliases keep the usual
            // column names for the code below.
            const QString colunas = UF == u"MG"
                ? QStringLiteral(" (A.%1_MAXIMA * -1) AS %1_MINIMA, (A.%1_MINIMA * -1) AS %1_MAXIMA ").arg(c)
                : QStringLiteral(" A.%1_MINIMA, A.%1_MAXIMA ").arg(c);
            query.setSql(
                QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO"));
            query.paramByName(QStringLiteral("CODIGO")).value = codigo.trimmed();
            query.open();
            if (!query.isEmpty())
                resultado = QString::fromUtf16(eixo.rotulo)
                    + platform::data::columnText(query.fieldByName(c + QStringLiteral("_MINIMA")))
                    + QStringLiteral(" e ")
                    + platform::data::columnText(query.fieldByName(c + QStringLiteral("_MAXIMA")));
        } catch (const std::exception &erro) {
            resultado.clear();
            mostraErro(eixo.erroIntervalo, erro);
        }
    }
    FechaConexoes();
    return resultado;
}

// A blank code or coordinate passes, so a required field has to be enforced elsewhere; a code with
// no matching row is refused.
bool TVerificacoesCadastro::intervaloPermitido(const QString &codigo, const QString &coordenada, bool latitude)
{
    if (codigo.trimmed().isEmpty() || coordenada.trimmed().isEmpty())
        return true;
    const Eixo &eixo = latitude ? Latitude : Longitude;
    const QString c = QString::fromLatin1(eixo.coluna);
    bool resultado = false;
    {
        Intercept::TFDQuery::TFDQuery query;
        query.setConnection(&Conexao);
        try {
            bool ok = false;
            // A decimal comma is accepted: "-19,92" is parsed as -19.92.
            platform::data::Decimal valor
                = platform::data::Decimal::parse(QString(coordenada.trimmed()).replace(u',', u'.'), 8, &ok);
            // Caught by this method's own handler, so a malformed number ends like a failed query:
            // message shown, result false.
            if (!ok)
                throw std::invalid_argument(
                    QStringLiteral("'%1' não é um número válido").arg(coordenada.trimmed()).toStdString());
            // Here the typed value is negated instead of the bounds, so -19.92 is compared as
            // 19.92 with the range as stored.
            if (UF == u"MG")
                valor = -valor;
            // Code and range are tested in one statement, so a returned row means permitted.
            // BETWEEN includes both bounds, and the CAST gives the parameter a definite numeric
            // type.
            query.setSql(QStringLiteral("SELECT FIRST 1 A.CODIGO FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO "
                                        "AND CAST(:COORDENADA AS NUMERIC(18,8)) BETWEEN A.%1_MINIMA AND A.%1_MAXIMA")
                             .arg(c));
            query.paramByName(QStringLiteral("CODIGO")).value = codigo.trimmed();
            query.paramByName(QStringLiteral("COORDENADA")).value = valor;
            query.open();
            resultado = !query.isEmpty();
        } catch (const std::exception &erro) {
            resultado = false;
            mostraErro(eixo.erroVerificacao, erro);
        }
    }
    FechaConexoes();
    return resultado;
}

QString TVerificacoesCadastro::GetIntervaloLatitude(const QString &CodCidade_IBGE)
{
    return intervalo(CodCidade_IBGE, true);
}

QString TVerificacoesCadastro::GetIntervaloLongitude(const QString &CodCidade_IBGE)
{
    return intervalo(CodCidade_IBGE, false);
}

// The parameter Latitude hides the axis constant of the same name in this scope; the axis is
// chosen by the flag.
bool TVerificacoesCadastro::LatitudePermitida(const QString &CodCidade_IBGE, const QString &Latitude)
{
    return intervaloPermitido(CodCidade_IBGE, Latitude, true);
}

bool TVerificacoesCadastro::LongitudePermitida(const QString &CodCidade_IBGE, const QString &Longitude)
{
    return intervaloPermitido(CodCidade_IBGE, Longitude, false);
}

} // namespace validation
