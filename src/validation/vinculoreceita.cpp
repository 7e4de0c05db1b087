// Revenue-to-source links of the reference database (MG, GO) and the SICOM maps of MG.

#include "codeset.h"
#include "verificacoescadastro.h"

#include "core/helpers/general.h"

#include <QRegularExpression>

#include <stdexcept>

namespace validation {

namespace {

// The values are text so that a leading zero survives: groups 0 and 70 give "00".
struct UsoGrupo
{
    const char *grupos;
    const char *uso;
    const char *grupo;
};

// Application group to fund-source use indicator and group, SICOM of MG up to 2022; the numbers from 0 to 93 that
// no row names are "4" / "40".
const UsoGrupo MapaSicomMG[] = {
    { "0, 70", "0", "00" },
    { "1", "2", "20" },
    { "2", "1", "10" },
    { "6", "2", "23" },
    { "7, 13, 20, 74, 75, 89", "2", "25" },
    { "12, 79, 80, 88", "1", "14" },
    { "18, 19, 66, 67", "2", "21" },
    { "21, 32, 48-54, 59", "1", "11" },
    { "22, 71, 72, 73", "2", "24" },
    { "23, 76, 77, 78", "1", "13" },
    { "29", "3", "30" },
    { "42", "3", "32" },
    { "43-47", "2", "22" },
    { "55", "1", "12" },
    { "56", "3", "31" },
    { "9-11, 14, 15, 25-28, 37-41", "", "" },
};

// The use indicator (first) or group of an application group; empty outside the map.
QString sicomMG(int vingrupo, bool uso)
{
    // No number stands in two rows, so row order does not change the result. The last row has to
    // be found here even though its values are empty: it keeps its numbers away from the default
    // below. So 50 falls in "48-54" and gives "1" / "11", 10 gives empty strings, and 3, in no
    // row, gives "4" / "40".
    for (const UsoGrupo &linha : MapaSicomMG) {
        if (CodeSet(linha.grupos).contains(vingrupo))
            return QString::fromLatin1(uso ? linha.uso : linha.grupo);
    }
    if (vingrupo < 0 || vingrupo > 93)
        return {};
    return uso ? QStringLiteral("4") : QStringLiteral("40");
}

// The columns of TABRECEITA_FONTE a caller may ask for.
void verificaColunas(const QString &colunas)
{
    // Column names cannot be bound as parameters and are joined into the SQL text, hence this
    // list. Case and surrounding blanks do not matter, so "codre, frg" passes, while an empty list
    // yields one empty name and throws.
    static const QStringList permitidas { "CODRE", "EXERCICIO", "UF", "FONTE_ORIGEM", "FRG", "FRC", "VINGRUPO" };
    for (const QString &coluna : colunas.split(u',')) {
        if (!permitidas.contains(coluna.trimmed().toUpper()))
            throw std::invalid_argument(QStringLiteral("Coluna não permitida na consulta de vínculos de receita: %1")
                                            .arg(coluna.trimmed())
                                            .toStdString());
    }
}

} // namespace

// Empty for a blank group and for exercises after 2022. In 2022, group "50" gives "1" here and
// "11" from RetornaFongrupo_SICOMMG.
QString TVerificacoesCadastro::RetornaFoniduso_SICOMMG(const QString &VINGRUPO)
{
    if (exercicio() > 2022 || VINGRUPO.trimmed().isEmpty())
        return {};
    return sicomMG(toInteger(VINGRUPO), true);
}

QString TVerificacoesCadastro::RetornaFongrupo_SICOMMG(const QString &VINGRUPO)
{
    if (exercicio() > 2022 || VINGRUPO.trimmed().isEmpty())
        return {};
    return sicomMG(toInteger(VINGRUPO), false);
}

// The empty check keeps a blank CGC from matching an unset CNPJ. The last exercise that qualifies
// is 2017.
bool TVerificacoesCadastro::Verifica_CamaraEspecialMG()
{
    const QString cnpj = cnpjCamaraEspecialMG();
    return !cnpj.isEmpty() && CGC == cnpj && exercicio() <= 2017;
}

bool TVerificacoesCadastro::UtilizaVinculoReceitaFonte()
{
    if (UF == u"MG")
        return !Verifica_CamaraEspecialMG() && exercicio() < 2023;
    return UF == u"GO" && exercicio() < 2024;
}

// Expects digits without punctuation. Codes starting with 9 keep more of them, except those
// starting with 999: in MG 10 instead of 8, in GO 8 instead of 7. A shorter code is used whole. An
// empty result, as for any other state, means that there are no links to look up.
QString TVerificacoesCadastro::prefixoVinculoReceita(const QString &digitos)
{
    const bool nove = digitos.startsWith(u'9');
    const bool noveNoveNove = digitos.startsWith(QStringLiteral("999"));
    if (UF == u"MG" && !Verifica_CamaraEspecialMG())
        return digitos.left(nove && !noveNoveNove ? 10 : 8);
    if (UF == u"GO")
        return digitos.left(nove && !noveNoveNove ? 8 : 7);
    return {};
}

QString TVerificacoesCadastro::RetornaFiltroVincReceita(
    const QString &Codre, const QString &CampoSQL, const QString &CampoFonteRetorno, const QStringList *Filtros)
{
    const QString prefixo = prefixoVinculoReceita(core::SomenteNumeros(Codre));
    // An empty prefix would turn the pattern into "%" and match the links of every revenue.
    if (prefixo.trimmed().isEmpty())
        return {};
    verificaColunas(CampoSQL);

    QString filtros;
    platform::db::Parameters parametros {
        { QStringLiteral("PREFIXO"), prefixo + u'%' },
        { QStringLiteral("EXERCICIO"), Mexer },
        { QStringLiteral("UF"), UF },
    };
    // Each filter reads "FRG=value" or "FRC=value", with the name in exactly this spelling; other
    // names and blank values are skipped. The accepted ones are joined by AND, each as a prefix
    // match.
    if (UF == u"GO" && Filtros != nullptr) {
        for (const QString &par : *Filtros) {
            const qsizetype igual = par.indexOf(u'=');
            const QString nome = igual < 0 ? par : par.left(igual);
            const QString valor = igual < 0 ? QString() : par.mid(igual + 1);
            if ((nome != u"FRG" && nome != u"FRC") || valor.trimmed().isEmpty())
                continue;
            // Three parameters exist already, so the first filter becomes FILTRO3 and the next
            // FILTRO4. The list grows with each filter, which keeps the names unique even when FRG
            // comes twice.
            const QString parametro = QStringLiteral("FILTRO%1").arg(parametros.size());
            filtros += QStringLiteral(" AND (") + nome + QStringLiteral(" LIKE :") + parametro + QStringLiteral(") ");
            parametros.push_back({ parametro, valor + u'%' });
        }
    }

    // Qrx is shared by the whole object, so it must return to Conexao however this method ends.
    // The destructor also runs on an exception, and it is set up before ConexaoPCASP.Open() so
    // that a failed opening is covered. The query is closed before the connection it reads from.
    struct Limpeza
    {
        TVerificacoesCadastro &objeto;
        ~Limpeza()
        {
            objeto.Qrx->close();
            objeto.ConexaoPCASP.Close();
            objeto.FechaConexoes();
            objeto.Qrx->setConnection(&objeto.Conexao);
        }
    } limpeza { *this };

    ConexaoPCASP.Open();
    Qrx->close();
    Qrx->setConnection(&ConexaoPCASP);
    // Rows whose fonte_origem is NULL drop out too, because a comparison with NULL is not true in
    // SQL. Dots are stripped from codre to match the digits-only prefix.
    Qrx->setSql(QStringLiteral("select distinct ") + CampoSQL + u' ' + QStringLiteral("from TABRECEITA_FONTE ")
        + QStringLiteral("where (replace (codre, '.', '') like :PREFIXO) ")
        + QStringLiteral("  and exercicio = :EXERCICIO") + QStringLiteral("  and uf = :UF ")
        + QStringLiteral("  and fonte_origem <> 'S' ") + filtros
        + QStringLiteral("order by exercicio, uf, codre, frg, frc, vingrupo "));
    for (const auto &[nome, valor] : parametros)
        Qrx->paramByName(nome).value = valor;
    Qrx->open();

    QString lista;
    for (Qrx->first(); !Qrx->eof();) {
        const QString valor = Qrx->fieldByName(CampoFonteRetorno).asString();
        // Moving on before the value is appended lets eof() tell whether a separator is needed.
        Qrx->next();
        if (valor.trimmed().isEmpty())
            continue;
        lista += valor;
        if (!Qrx->eof())
            lista += QStringLiteral(", ");
    }
    return lista;
}

// True means no objection, which includes blank arguments and a revenue without links. With the
// list "100, 118", source "118000" passes because it starts with "118", while "101000" fails.
bool TVerificacoesCadastro::ValidaVinculoReceitaFonte(
    const QString &Codre, const QString &Fonte, const QString &CampoFonteRetorno, const QStringList *Filtros)
{
    if (UF == u"GO" && CampoFonteRetorno.trimmed().toUpper() == u"VINGRUPO")
        return true;
    if (Codre.trimmed().isEmpty() || Fonte.trimmed().isEmpty() || CampoFonteRetorno.trimmed().isEmpty())
        return true;
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (lista.trimmed().isEmpty())
        return true;
    for (const QString &peca : lista.split(u',')) {
        if (Fonte.trimmed().startsWith(core::SomenteNumeros(peca.trimmed())))
            return true;
    }
    return false;
}

// Builds a condition to append to an existing WHERE. For column FONTE and the list "100, 118" it
// gives " AND ((FONTE LIKE '100%') OR (FONTE LIKE '118%')) ". An empty result adds no restriction.
QString TVerificacoesCadastro::MontaFiltroVinculoReceitaFonte(
    const QString &CampoSQL, const QString &Codre, const QString &CampoFonteRetorno, const QStringList *Filtros)
{
    if (UF == u"GO" && CampoFonteRetorno.trimmed().toUpper() == u"VINGRUPO")
        return {};
    if (Codre.trimmed().isEmpty() || CampoSQL.trimmed().isEmpty() || CampoFonteRetorno.trimmed().isEmpty())
        return {};
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (lista.trimmed().isEmpty())
        return {};
    QString resultado;
    for (const QString &peca : lista.split(u',')) {
        const QString digitos = core::SomenteNumeros(peca);
        // A piece without digits would become LIKE '%' and let every source through.
        if (digitos.isEmpty())
            continue;
        resultado += resultado.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR ");
        resultado += u'(' + CampoSQL + QStringLiteral(" LIKE '") + digitos + QStringLiteral("%')");
    }
    if (!resultado.trimmed().isEmpty())
        resultado += QStringLiteral(") ");
    return resultado;
}

} // namespace validation
