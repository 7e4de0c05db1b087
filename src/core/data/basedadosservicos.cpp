/*
 * Answers questions about entities, groups, permissions and month locks by running SQL on the data
 * module's queries, and hands XML dataset storage to TdmdXmlForFiles. The statements built here
 * end their conditions with databaseFilter, which keeps them to the session's database number when
 * there is one. QRAUX4, QrAtualiza and CdsAuxiliar are shared members, so a method that sets new
 * SQL on one discards what was open in it. A lock check goes from TRAVA_ENTIDADE to
 * TravaDiarioEntidade, which reads the stored value, then DataDaTravaDiario, which turns it into a
 * date, and MesTravadoNoDiario, which compares it with the month.
 */
#include "basedados.h"

#include "rotinas.h"
#include "xmlforfiles.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "platform/os/atomicfile.h"
#include "platform/os/win1252.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

#include <stdexcept>

namespace core {

namespace {

// The first column of every row of a statement on a scratch query.
QStringList primeiraColuna(platform::db::Query &query, const QString &sql)
{
    // Whatever result the query still held is dropped here, so a caller must not be iterating over
    // the same query.
    query.close();
    query.setSql(sql);
    query.open();
    QStringList valores;
    for (query.first(); !query.eof(); query.next())
        valores.append(query.field(0).asString());
    query.close();
    return valores;
}

} // namespace

bool Tdm::semLimiteDeEntidades() const
{
    // The comparison is case-sensitive: "Master" is treated as an ordinary user.
    return Intercept::FireDAC::ModoDesign || UsuarioNome == u"MASTER";
}

QString Tdm::codigoUsuarioCifrado()
{
    // PERMISSAO is searched by the encrypted user code, so the value has to pass through Crip
    // first. The result is already an SQL literal; callers join it to their statement without
    // adding quotes.
    Crip.setText(UsuarioCodigo);
    return literalSql(Crip.CriptoBin());
}

QString Tdm::Retorna_Entidade(const QString &Campo, int Entidade)
{
    // Only the entity of the session's database number heads its reports.
    const QString sql = QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = '%1'").arg(Entidade)
        + databaseFilter(*this, QString(), QStringLiteral("AND"));
    // The statement text serves as the cache key. Asking for NOME, ENDERECO and CNPJ of one entity
    // runs the query once, while another entity or database number changes the text and reloads.
    // MontaFiltroGrupo also puts its SQL in QRAUX4, which forces a reload on the next call here.
    if (QRAUX4.sql() != sql) {
        QRAUX4.close();
        QRAUX4.setSql(sql);
    }
    if (!QRAUX4.active())
        QRAUX4.open();
    if (!QrCliente.active())
        QrCliente.open();

    // The entity's own data is used only when its row exists and MNOME is "T"; otherwise the
    // values come from the client record.
    const bool daEntidade = !QRAUX4.isEmpty() && QRAUX4.fieldByName(QStringLiteral("MNOME")).asString() == u"T";
    const auto valor = [&](const QString &daEntidadeCampo, const QString &doClienteCampo) {
        return daEntidade ? QRAUX4.fieldByName(daEntidadeCampo).asString()
                          : QrCliente.fieldByName(doClienteCampo).asString();
    };
    if (Campo == u"NOME")
        return valor(QStringLiteral("NOME"), QStringLiteral("CLNT1"));
    if (Campo == u"ENDERECO")
        return valor(QStringLiteral("ENDERECO"), QStringLiteral("ENDERE"));
    if (Campo == u"CNPJ")
        return valor(QStringLiteral("CGC"), QStringLiteral("CGC"));
    // Only the three names above are known; any other Campo gives an empty string.
    return QString();
}

QString Tdm::MontaFiltroGrupo(const QString &Campo, const QString &Grupo)
{
    QRAUX4.close();
    QRAUX4.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = :GRUPO")
        + databaseFilter(*this, QString(), QStringLiteral("AND")));
    QRAUX4.paramByName(QStringLiteral("GRUPO")).value = platform::data::Value(parseInteger(Grupo.trimmed()));
    QRAUX4.open();
    // An empty Campo gives "EMPRESA" and an alias such as "A." gives "A.EMPRESA"; a full column
    // name is used as it stands.
    const QString coluna = Campo.isEmpty() || Campo.endsWith(u'.') ? Campo + QStringLiteral("EMPRESA") : Campo;
    QString condicoes;
    for (QRAUX4.first(); !QRAUX4.eof(); QRAUX4.next())
        condicoes += QStringLiteral(" OR ") + coluna + u'=' + QRAUX4.fieldByName(QStringLiteral("EMPRESA")).asString();
    QRAUX4.close();
    // A group without entities gives an empty string rather than a condition, so callers must be
    // ready to have nothing to append.
    if (condicoes.isEmpty())
        return QString();
    // mid(4) cuts the leading " OR ". Entities 1 and 2 collect " OR A.EMPRESA=1 OR A.EMPRESA=2"
    // and return "(A.EMPRESA=1 OR A.EMPRESA=2)". The parentheses keep the alternatives together
    // when the caller combines them with AND.
    return u'(' + condicoes.mid(4).trimmed() + u')';
}

bool Tdm::permissaoConsolidado()
{
    if (semLimiteDeEntidades())
        return true;
    const QString filtro = databaseFilter(*this, QStringLiteral("E"), QStringLiteral("WHERE"));
    const QStringList total = primeiraColuna(CdsAuxiliar, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA E") + filtro);
    // EXISTS counts an entity once even if it has several permission rows; a plain join could
    // inflate this count and spoil the comparison with the total.
    const QStringList permitidas = primeiraColuna(CdsAuxiliar,
        QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA E WHERE EXISTS (SELECT 1 FROM PERMISSAO P WHERE P.CODIGO = ")
            + codigoUsuarioCifrado() + QStringLiteral(" AND P.MODULO = 'CONTAS_ENT' AND P.OPCAO = E.EMPRESA")
            + databaseFilter(*this, QStringLiteral("P"), QStringLiteral("AND")) + u')'
            + databaseFilter(*this, QStringLiteral("E"), QStringLiteral("AND")));
    // The consolidated view needs permission for every entity: 5 of 5 gives true, 4 of 5 gives
    // false. With no entities at all the answer is false, although the two counts are equal.
    return total.value(0).toInt() != 0 && total.value(0) == permitidas.value(0);
}

QStringList Tdm::entidadesPermitidas()
{
    // Unrestricted users skip the permission rows, but negative entity numbers are left out for
    // them.
    if (semLimiteDeEntidades())
        return primeiraColuna(CdsAuxiliar,
            QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.EMPRESA >= 0")
                + databaseFilter(*this, QStringLiteral("E"), QStringLiteral("AND")));
    return primeiraColuna(CdsAuxiliar,
        QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE EXISTS (SELECT 1 FROM PERMISSAO P WHERE P.CODIGO = ")
            + codigoUsuarioCifrado() + QStringLiteral(" AND P.MODULO = 'CONTAS_ENT' AND P.OPCAO = E.EMPRESA")
            + databaseFilter(*this, QStringLiteral("P"), QStringLiteral("AND")) + u')'
            + databaseFilter(*this, QStringLiteral("E"), QStringLiteral("AND")));
}

QStringList Tdm::grupoEntPermitidas()
{
    if (semLimiteDeEntidades())
        return primeiraColuna(CdsAuxiliar,
            QStringLiteral("SELECT G.GRUPO FROM TABEMPGRUPO G")
                + databaseFilter(*this, QStringLiteral("G"), QStringLiteral("WHERE")));
    // This call also runs on CdsAuxiliar. It has copied its rows and closed the query before the
    // statement below reuses it.
    const QStringList permitidas = entidadesPermitidas();
    // Without this exit the statement below would contain "NOT IN ()", which is not valid SQL.
    if (permitidas.isEmpty())
        return {};
    // A group is offered when all its entities are permitted and at least one has a permission row.
    return primeiraColuna(CdsAuxiliar,
        QStringLiteral("SELECT DISTINCT G.GRUPO FROM TABEMPGRUPO G JOIN TABEMPREL R ON R.GRUPO = G.GRUPO")
            + databaseFilter(*this, QStringLiteral("R"), QStringLiteral("AND"))
            + QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA")
            + databaseFilter(*this, QStringLiteral("E"), QStringLiteral("AND"))
            + QStringLiteral(" JOIN PERMISSAO P ON P.OPCAO = E.EMPRESA AND P.MODULO = 'CONTAS_ENT' AND P.CODIGO = ")
            + codigoUsuarioCifrado()
            + QStringLiteral(
                " WHERE NOT EXISTS (SELECT 1 FROM TABEMPREL F WHERE F.GRUPO = G.GRUPO AND F.EMPRESA NOT IN (")
            + permitidas.join(u',') + u')' + databaseFilter(*this, QStringLiteral("F"), QStringLiteral("AND")) + u')'
            + databaseFilter(*this, QStringLiteral("G"), QStringLiteral("AND")));
}

bool Tdm::VerificaEstadoSP()
{
    if (!QrCliente.active())
        QrCliente.open();
    // Both conditions must hold: MEXER 2005 with EST "SP" gives false, 2006 gives true.
    return parseInteger(QrCliente.fieldByName(QStringLiteral("MEXER")).asString()) >= 2006
        && QrCliente.fieldByName(QStringLiteral("EST")).asString().toUpper() == u"SP";
}

bool Tdm::VerificaEstadoMT()
{
    if (!QrCliente.active())
        QrCliente.open();
    return QrCliente.fieldByName(QStringLiteral("EST")).asString().toUpper() == u"MT";
}

void Tdm::CaptionForm(QObject *NameForm)
{
    // A form's caption is its window title; the data module sees it only as the property.
    NameForm->setProperty("windowTitle", QString());
}

namespace {

// The exercise a month-number lock belongs to: the session's, read from the client record when not yet kept.
int exercicioDaTrava(Tdm &central)
{
    // An exercise of zero or less makes MesTravadoNoDiario answer that nothing is locked.
    return parseInteger(
        central.DMExercicio.isEmpty() && central.CadCli ? central.CadCli->Exercicio() : central.DMExercicio);
}

} // namespace

// True means the month is locked and the user has already seen the error dialog, so the caller
// only has to stop. The exercise compared is the one from exercicioDaTrava.
bool Tdm::TRAVA_ENTIDADE(const QString &EMPRESA, const QString &MES, const QString &MEXER)
{
    Q_UNUSED(MEXER);
    if (!MesTravadoNoDiario(TravaDiarioEntidade(EMPRESA), parseInteger(MES), exercicioDaTrava(*this)))
        return false;
    platform::ui::Dialogs::current().show(platform::ui::MessageType::Error, QStringLiteral("Procedimento Bloqueado"),
        QStringLiteral("Mês já fechado ou enviado ao KAVO!!!"));
    return true;
}

QDate Tdm::TravaDiarioEntidade(const QString &EMPRESA)
{
    QrAtualiza.close();
    QrAtualiza.setSql(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA")
        + databaseFilter(*this, QString(), QStringLiteral("AND")));
    QrAtualiza.paramByName(QStringLiteral("EMPRESA")).value = platform::data::Value(EMPRESA.trimmed());
    QrAtualiza.open();
    // The value is taken out before the query closes. An entity without a row passes on a default
    // Value.
    const platform::data::Value trava = QrAtualiza.isEmpty()
        ? platform::data::Value()
        : QrAtualiza.fieldByName(QStringLiteral("TRAVADIARIO")).value();
    QrAtualiza.close();
    return DataDaTravaDiario(trava, exercicioDaTrava(*this));
}

QDate Tdm::DataDaTravaDiario(const platform::data::Value &TRAVADIARIO, int Exercicio)
{
    using Kind = platform::data::Value::Kind;
    const QString texto = TRAVADIARIO.isNull() ? QString() : TRAVADIARIO.toString().trimmed();
    // Only the first ten characters of a text are parsed, so "31/03/2024 00:00:00" still gives
    // 31/03/2024.
    const QDate data = TRAVADIARIO.kind() == Kind::Date || TRAVADIARIO.kind() == Kind::DateTime
        ? TRAVADIARIO.toDate()
        : QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    // A valid date in 1900 or earlier counts as no lock.
    if (data.isValid())
        return data.year() > 1900 ? data : QDate();
    bool numero = false;
    const int mes = texto.toInt(&numero);
    // What is not a date may be a month number from 1 to 12, which needs an exercise to become a
    // date; anything else means no lock.
    if (!numero || mes < 1 || mes > 12 || Exercicio <= 0)
        return {};
    // The last day of the month comes from stepping to the next month and back one day, which
    // handles leap years: month 2 in 2024 goes from 01/02 to 01/03 and ends at 29/02/2024.
    return QDate(Exercicio, mes, 1).addMonths(1).addDays(-1);
}

bool Tdm::MesTravadoNoDiario(const QDate &Trava, int MES, int Exercicio)
{
    if (!Trava.isValid() || Exercicio <= 0)
        return false;
    // The first day of the month is compared, so a lock in the middle of a month closes all of it:
    // 15/03/2024 locks March but not April. Months outside the range are clamped, 0 to January and
    // 13 to December.
    return QDate(Exercicio, std::clamp(MES, 1, 12), 1) <= Trava;
}

void Tdm::SAVE_XML_DB(platform::data::ClientDataSet &CDS, const QString &Arquivo)
{
    TdmdXmlForFiles(this).SaveXmlDb(CDS, Arquivo);
}

void Tdm::SAVE_XML_DB_VAZIO(platform::data::ClientDataSet &CDS, const QString &Arquivo)
{
    TdmdXmlForFiles(this).SaveXmlDbVazio(CDS, Arquivo);
}

void Tdm::LOAD_XML_DB(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool MUDA_CONEXAO)
{
    // MUDA_CONEXAO: the previous exercise's store, imports included.
    if (MUDA_CONEXAO)
        TdmdXmlForFiles(this, ConexaoAnt).LoadXmlDb(CDS, Arquivo);
    else
        TdmdXmlForFiles(this).LoadXmlDb(CDS, Arquivo);
}

bool Tdm::XML_DB_EXISTE(const QString &Arquivo)
{
    return TdmdXmlForFiles(this).XmlDbExiste(Arquivo);
}

bool Tdm::XML_DB_DELETE(const QString &Arquivo)
{
    return TdmdXmlForFiles(this).XmlDbDelete(Arquivo);
}

void Tdm::SALVA_ARQUIVO(const QStringList &XML, const QString &Arquivo, const QString &TIPOARQUIVO)
{
    Q_UNUSED(TIPOARQUIVO);
    // Matches only a declaration without an encoding; one that already names its encoding is left
    // alone.
    static const QRegularExpression declaracao(QStringLiteral("<\\?xml\\s+version=\"([^\"]*)\"\\s*\\?>"));
    static const QRegularExpression virgulaDecimal(QStringLiteral(",(\\d)"));
    QString texto;
    // Each line is copied because the replacements below change it, and the caller's list is
    // const.
    for (QString linha : XML) {
        linha.replace(declaracao, QStringLiteral("<?xml version=\"\\1\" encoding=\"ISO-8859-1\"?>"));
        linha.replace(QStringLiteral(" xmlns=\"\""), QString());
        // A comma directly before a digit becomes a point, so "1234,56" is written as "1234.56",
        // while "a, b" stays the same.
        linha.replace(virgulaDecimal, QStringLiteral(".\\1"));
        texto += linha + QStringLiteral("\r\n");
    }
    // The text is complete before this point, so the file is written in a single call.
    platform::os::writeAtomically(Arquivo, platform::os::win1252::encode(texto));
}

void Tdm::CdsResponsavelNewRecord()
{
    CdsResponsavel.fieldByName(QStringLiteral("CODIGO")).setValue(platform::data::Value(0));
    // Without a client record the row gets -1, the same value GetDB returns when there is no
    // database number.
    CdsResponsavel.fieldByName(QStringLiteral("DB")).setValue(platform::data::Value(CadCli ? CadCli->DB() : -1));
    CdsResponsavel.fieldByName(QStringLiteral("PK_RESPONSAVEIS")).setValue(platform::data::Value(-1));
}

platform::data::ReconcileAction Tdm::CdsResponsavelReconcileError(const platform::data::ApplyError &erro)
{
    // A refused delete is undone; a refused insert or change stays in the change log to be corrected.
    return erro.kind == platform::data::UpdateKind::Delete ? platform::data::ReconcileAction::Cancel
                                                           : platform::data::ReconcileAction::Skip;
}

} // namespace core
