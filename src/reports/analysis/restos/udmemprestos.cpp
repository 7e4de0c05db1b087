/*
 * Prepares a report on commitments carried over from one exercise to the next: it turns the
 * screen's filters into SQL conditions, reads the commitments and their payments and
 * cancellations, and computes the figures in cents. Prepara runs the sequence: check the filters,
 * choose and adapt a layout, build the conditions and their values, then call carregaDados. That
 * method joins the main statement's rows with sums kept per PKEMP, sorts them and fills cdsDados,
 * which the layouts print. The statements share parametrosFiltro, which montaFiltroDespesa clears
 * and later steps append to, so that call has to come first. The month layout of fund sources also
 * reads CdsSomarFonte while printing.
 */
#include "udmemprestos.h"

#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/ui/dialogs.h"

#include <QCollator>
#include <QElapsedTimer>

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::analysis {

using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;
using platform::report::Layout;
using platform::report::Report;

namespace {

// Handed to CarregarLayoutPadrao in Prepara together with the fixed reports, next to the one about
// to be shown.
const QString formulario = QStringLiteral("FRMEMPRESTOS");
const QString tituloVisualizacao = QStringLiteral("ANALISE DE PGTOS./INSCR. DE RESTOS A PAGAR");

// The columns of the main statement, in its order (ORDER BY 1,2,3,4,10,11); the amounts of each part are filled in.
enum Coluna {
    // A column's position here is its index in colunasPrincipais and in a row's q, so a new column
    // goes in the same place in both lists. ORDER BY counts from 1, which makes its 10 and 11 the
    // entries cVINCODIGO and cFONGRUPODESC, whose values here are 9 and 10.
    cFICHA,
    cCATEG_ECON,
    cFUNC_PROG,
    cCODLOCAL,
    cFONCODIGO,
    cFONCODIGODESC,
    cEMPRESA,
    cFONGRUPO,
    cVINGRUPO,
    cVINCODIGO,
    cFONGRUPODESC,
    cVINGRUPONOME,
    cVINCODIGONOME,
    cPKEMP,
    cNEMPG,
    cANO_RESTO,
    cNOME,
    cFORNECEDORNOME,
    cSALDOANT,
    cPROCESSADO,
    cNPROCESSADO,
    cFUNCAO,
    cSUBFUNCAO,
    cPROGRAMA,
    cPROJATIV,
    cCATEGORIA,
    cGRUPO,
    cMODALIDADE,
    cELEMENTO,
    cMODALIDADENOME,
    cELEMENTONOME,
    cFUNCAONOME,
    cSUBFUNCAONOME,
    cPROGRAMANOME,
    cPROJATIVNOME,
    cCATEGORIANOME,
    cGRUPONOME,
    cPODERNOME,
    cORGAONOME,
    cUNIDADENOME,
    cEMPRESANOME,
    cCATECNOME,
    cFONRO,
    cFONRONOME,
    cFONGRUPONOME,
    cFONCODIGONOME,
    cCATEC,
    cCFPRO,
    cCFPRONOME,
    cPODER,
    cORGAO,
    cUNIDADE,
    // Not a column but their number, as the values start at 0; preencheCdsDados copies this many
    // values from a row.
    nColunas
};

// A column is described once for both uses: nome is the alias in the SELECT and the field looked
// up by indiceColuna, expressao is the SQL behind it, and campo is the definition given to
// cdsDados.
struct ColunaPrincipal
{
    QString nome;
    QString expressao;
    FieldDef campo;
};

FieldDef texto(const QString &nome, int tamanho)
{
    return FieldDef { nome, FieldType::String, tamanho };
}
FieldDef inteiro(const QString &nome)
{
    return FieldDef { nome, FieldType::Integer };
}
// Amounts are decimals with two places. The precision defaults to 15 digits, and the constructor
// asks for 18 for the monthly enrolment fields.
FieldDef valor(const QString &nome, int precisao = 15)
{
    return FieldDef { nome, FieldType::Bcd, 0, precisao, 2 };
}

// The amounts of a part are placeholders %1 (SALDOANT), %2 (PROCESSADO), %3 (NPROCESSADO).
const QList<ColunaPrincipal> &colunasPrincipais()
{
    // Built on the first call and shared afterwards. Many expressions take the value recorded on
    // the commitment (DESPES) and fall back on the budget line (DESDIS) where that is null, so
    // that an old commitment keeps the classification it was made with.
    static const QList<ColunaPrincipal> colunas {
        { u"FICHA"_s, u"A.FICHA"_s, inteiro(u"FICHA"_s) },
        { u"CATEG_ECON"_s, u"COALESCE(DESPES.CATEC_ANT, DESDIS.CATEC)"_s, texto(u"CATEG_ECON"_s, 12) },
        { u"FUNC_PROG"_s, u"COALESCE(DESPES.CFPRO_ANT, DESDIS.CFPRO)"_s, texto(u"FUNC_PROG"_s, 21) },
        { u"CODLOCAL"_s, u"COALESCE(DESPES.CODLO_ANT, DESDIS.CODLO)"_s, texto(u"CODLOCAL"_s, 8) },
        { u"FONCODIGO"_s, u"COALESCE(DESPES.FRC, DESDIS.FONCODIGO)"_s, texto(u"FONCODIGO"_s, 10) },
        { u"FONCODIGODESC"_s, u"COALESCE(FONCODIGO.FONCODIGODESC, 'Indefinido')"_s, texto(u"FONCODIGODESC"_s, 250) },
        { u"EMPRESA"_s, u"DESDIS.EMPRESA"_s, inteiro(u"EMPRESA"_s) },
        { u"FONGRUPO"_s, u"COALESCE(DESPES.FRG, DESDIS.FONGRUPO)"_s, texto(u"FONGRUPO"_s, 3) },
        { u"VINGRUPO"_s, u"DESPES.VINGRUPO"_s, texto(u"VINGRUPO"_s, 3) },
        { u"VINCODIGO"_s, u"DESPES.VINCODIGO"_s, texto(u"VINCODIGO"_s, 6) },
        { u"FONGRUPODESC"_s, u"FONGRUPO.FONGRUPODESC"_s, texto(u"FONGRUPODESC"_s, 70) },
        { u"VINGRUPONOME"_s, u"VINGRUPO.VINGRUPONOME"_s, texto(u"VINGRUPONOME"_s, 40) },
        { u"VINCODIGONOME"_s, u"VINCODIGO.VINCODIGONOME"_s, texto(u"VINCODIGONOME"_s, 40) },
        { u"PKEMP"_s, u"A.PKEMP"_s, inteiro(u"PKEMP"_s) },
        { u"NEMPG"_s, u"A.NEMPG"_s, texto(u"NEMPG"_s, 10) },
        { u"ANO_RESTO"_s, u"EXTRACT(YEAR FROM DESPES.DATAE)"_s, inteiro(u"ANO_RESTO"_s) },
        { u"NOME"_s, u"DESFOR.NOME"_s, texto(u"NOME"_s, 50) },
        { u"FORNECEDORNOME"_s, u"DESFOR.NOME"_s, texto(u"FORNECEDORNOME"_s, 50) },
        { u"SALDOANT"_s, u"CAST(%1 AS NUMERIC(15,2))"_s, valor(u"SALDOANT"_s) },
        { u"PROCESSADO"_s, u"CAST(%2 AS NUMERIC(15,2))"_s, valor(u"PROCESSADO"_s) },
        { u"NPROCESSADO"_s, u"CAST(%3 AS NUMERIC(15,2))"_s, valor(u"NPROCESSADO"_s) },
        { u"FUNCAO"_s, u"TABFUNCAO.FUNCAO"_s, texto(u"FUNCAO"_s, 2) },
        { u"SUBFUNCAO"_s, u"TABSUBFUNCAO.SUBFUNCAO"_s, texto(u"SUBFUNCAO"_s, 3) },
        { u"PROGRAMA"_s, u"TABPROGRAMA.PROGRAMA"_s, texto(u"PROGRAMA"_s, 4) },
        { u"PROJATIV"_s, u"TABPROJATIV.PROJATIV"_s, texto(u"PROJATIV"_s, 4) },
        { u"CATEGORIA"_s, u"TABCATEGORIA.CATEGORIA"_s, texto(u"CATEGORIA"_s, 1) },
        { u"GRUPO"_s, u"TABGRUPO.GRUPO"_s, texto(u"GRUPO"_s, 1) },
        { u"MODALIDADE"_s, u"TABMODALIDADE.MODALIDADE"_s, texto(u"MODALIDADE"_s, 2) },
        { u"ELEMENTO"_s, u"TABELEMENTO.ELEMENTO"_s, texto(u"ELEMENTO"_s, 2) },
        { u"MODALIDADENOME"_s, u"TABMODALIDADE.NOME"_s, texto(u"MODALIDADENOME"_s, 60) },
        { u"ELEMENTONOME"_s, u"TABELEMENTO.NOME"_s, texto(u"ELEMENTONOME"_s, 60) },
        { u"FUNCAONOME"_s, u"TABFUNCAO.NOME"_s, texto(u"FUNCAONOME"_s, 60) },
        { u"SUBFUNCAONOME"_s, u"TABSUBFUNCAO.NOME"_s, texto(u"SUBFUNCAONOME"_s, 60) },
        { u"PROGRAMANOME"_s, u"TABPROGRAMA.NOME"_s, texto(u"PROGRAMANOME"_s, 120) },
        { u"PROJATIVNOME"_s, u"TABPROJATIV.NOME"_s, texto(u"PROJATIVNOME"_s, 120) },
        { u"CATEGORIANOME"_s, u"TABCATEGORIA.NOME"_s, texto(u"CATEGORIANOME"_s, 60) },
        { u"GRUPONOME"_s, u"TABGRUPO.NOME"_s, texto(u"GRUPONOME"_s, 60) },
        { u"PODERNOME"_s, u"TABPODER.NOME"_s, texto(u"PODERNOME"_s, 60) },
        { u"ORGAONOME"_s, u"TABORGAO.NOME"_s, texto(u"ORGAONOME"_s, 60) },
        { u"UNIDADENOME"_s, u"TABUNIDADE.NOME"_s, texto(u"UNIDADENOME"_s, 60) },
        { u"EMPRESANOME"_s, u"TABEMPRESA.NOME"_s, texto(u"EMPRESANOME"_s, 80) },
        { u"CATECNOME"_s, u"TABCATEC.NOME"_s, texto(u"CATECNOME"_s, 60) },
        { u"FONRO"_s, u"COALESCE(DESPES.FONRO, DESDIS.FONRO)"_s, inteiro(u"FONRO"_s) },
        { u"FONRONOME"_s, u"FONRO.DESCRICAO"_s, texto(u"FONRONOME"_s, 255) },
        { u"FONGRUPONOME"_s, u"FONGRUPO.FONGRUPODESC"_s, texto(u"FONGRUPONOME"_s, 70) },
        { u"FONCODIGONOME"_s, u"FONCODIGO.FONCODIGODESC"_s, texto(u"FONCODIGONOME"_s, 250) },
        { u"CATEC"_s, u"DESDIS.CATEC"_s, texto(u"CATEC"_s, 12) },
        { u"CFPRO"_s, u"DESDIS.CFPRO"_s, texto(u"CFPRO"_s, 21) },
        { u"CFPRONOME"_s, u"PA.NOME"_s, texto(u"CFPRONOME"_s, 120) },
        { u"PODER"_s, u"SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 2)"_s, texto(u"PODER"_s, 7) },
        { u"ORGAO"_s, u"SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4)"_s, texto(u"ORGAO"_s, 7) },
        { u"UNIDADE"_s, u"SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 6)"_s, texto(u"UNIDADE"_s, 7) },
    };
    return colunas;
}

// The figures of cdsDados after the statement's columns.
const QStringList camposCalculados { u"ANULADO"_s, u"BAIXAP"_s, u"ANULADOP"_s, u"ANULADONP"_s, u"EMPPAGOP"_s,
    u"EMPPAGONP"_s, u"SUBPAGOP"_s, u"SUBPAGONP"_s, u"PAGOP"_s, u"PAGONP"_s, u"SALDO"_s };
// The position in this list is the first index of Linha::meses: 0 and 1 are the enrolments, 2 and
// 3 the payments, 4 to 6 the cancellations. pivoMeses and SomaFontesMeses use those numbers
// directly, so reordering the names would put amounts under the wrong fields. A field name is
// family plus month, as in PAGOPJAN.
const QStringList familiasMes { u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s, u"PAGONP"_s, u"ANULA"_s, u"ANULAP"_s,
    u"ANULANP"_s };

// Sums are kept as whole cents so that adding many amounts brings no rounding: 12.34 becomes 1234.
// Null counts as zero.
qint64 centavos(const Value &v)
{
    return v.isNull() ? 0 : v.toDecimal(2).unscaled;
}
// The reverse of centavos, used when the rows are written to cdsDados: 1234 becomes 12.34.
Value decimal(qint64 c)
{
    return Value(platform::data::Decimal { c, 2 });
}

} // namespace

// Index 0 is January, matching the month slots of Linha::meses and SomaFonte. The texts are
// suffixes both of field names in cdsDados and of component names in the month layout.
const QStringList &mesesCampos()
{
    static const QStringList meses { u"JAN"_s, u"FEV"_s, u"MAR"_s, u"ABR"_s, u"MAI"_s, u"JUN"_s, u"JUL"_s, u"AGO"_s,
        u"SET"_s, u"OUT"_s, u"NOV"_s, u"DEZ"_s };
    return meses;
}

// For each choice the caption shown, the field to group by and the field with its description. The
// group field has to be a column of colunasPrincipais, because ordenaLinhas drops names it does
// not find there and the groups would then be printed from unsorted rows. An empty third entry
// means the code has no separate description.
const QList<OpcaoAgrupamento> &opcoesAgrupamento()
{
    static const QList<OpcaoAgrupamento> opcoes {
        { u"Entidade"_s, u"EMPRESA"_s, u"EMPRESANOME"_s },
        { u"Ficha"_s, u"FICHA"_s, {} },
        { u"Poder"_s, u"PODER"_s, u"PODERNOME"_s },
        { u"Orgão"_s, u"ORGAO"_s, u"ORGAONOME"_s },
        { u"Unidade"_s, u"UNIDADE"_s, u"UNIDADENOME"_s },
        { u"Função"_s, u"FUNCAO"_s, u"FUNCAONOME"_s },
        { u"SubFunção"_s, u"SUBFUNCAO"_s, u"SUBFUNCAONOME"_s },
        { u"Programa"_s, u"PROGRAMA"_s, u"PROGRAMANOME"_s },
        { u"Proj.Atividade"_s, u"PROJATIV"_s, u"PROJATIVNOME"_s },
        { u"Func. Prog."_s, u"CFPRO"_s, u"CFPRONOME"_s },
        { u"Categoria"_s, u"CATEGORIA"_s, u"CATEGORIANOME"_s },
        { u"Grupo"_s, u"GRUPO"_s, u"GRUPONOME"_s },
        { u"Modalidade"_s, u"MODALIDADE"_s, u"MODALIDADENOME"_s },
        { u"Elemento"_s, u"ELEMENTO"_s, u"ELEMENTONOME"_s },
        { u"Catec"_s, u"CATEC"_s, u"CATECNOME"_s },
        { u"Fonte Grupo Emp."_s, u"FONGRUPO"_s, u"FONGRUPONOME"_s },
        { u"Fonte Codigo Emp."_s, u"FONCODIGO"_s, u"FONCODIGONOME"_s },
        { u"Fonte Detalh. Emp."_s, u"FONRO"_s, u"FONRONOME"_s },
        { u"CA Grupo Emp."_s, u"VINGRUPO"_s, u"VINGRUPONOME"_s },
        { u"CA Codigo Emp."_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s },
        { u"Fornecedor"_s, u"NOME"_s, {} },
        { u"Ano do Resto"_s, u"ANO_RESTO"_s, {} },
    };
    return opcoes;
}

// The caption is trimmed and then compared exactly, including case and accents. An unknown or
// blank caption gives an empty text, which MontaAgrupamento takes as a level not chosen.
QString RetornaCampoAgrupamento(const QString &caption)
{
    for (const OpcaoAgrupamento &o : opcoesAgrupamento()) {
        if (o.caption == caption.trimmed())
            return o.campo;
    }
    return {};
}

// One row of cdsDados while it is computed: the statement's columns and the figures, in cents.
struct TdmEmpRestos::Linha
{
    // The row as the database returned it, indexed by Coluna. The sorts and summaries read their
    // keys from here, and its amounts reach cdsDados unchanged.
    platform::db::Row q;
    qint64 pkemp = 0;
    // The three amounts of the statement in cents. A row from the first part of the UNION has
    // SALDOANT alone, and a row from the other two parts has the enrolled amounts with SALDOANT at
    // zero.
    qint64 SALDOANT = 0, PROCESSADO = 0, NPROCESSADO = 0;
    // From here to SALDO the figures are filled in by calculaFiguras out of sums kept per pkemp,
    // so two rows of the same commitment receive the same sums.
    qint64 ANULADO = 0, BAIXAP = 0, ANULADOP = 0, ANULADONP = 0;
    qint64 EMPPAGOP = 0, EMPPAGONP = 0, SUBPAGOP = 0, SUBPAGONP = 0;
    qint64 PAGOP = 0, PAGONP = 0, SALDO = 0;
    std::array<std::array<qint64, 12>, 7> meses {}; // familiasMes order
    bool primeira = false; // the commitment's first row
};

// Shared by all instances and called by Imprime with the finished report. While it is empty,
// Imprime prepares the report and sends it nowhere.
std::function<void(Report &)> TdmEmpRestos::dispositivo;

TdmEmpRestos::TdmEmpRestos(core::Tdm &dm)
    : dm(dm)
{
    using namespace layoutsrestos;
    // The order of these calls is a contract: the first six positions equal the values of
    // TipoRelatorio that relatorio casts to an index, position 3 gets the print hooks below, and 6
    // and 7 are the two dynamic layouts. A layout added in the middle would shift all of them.
    m_relatorios.emplace_back(u"relatorio"_s, layoutsrestos::relatorio());
    m_relatorios.emplace_back(u"RelatorioPorMes"_s, RelatorioPorMes());
    m_relatorios.emplace_back(u"RelatorioAgrupFontes"_s, RelatorioAgrupFontes());
    m_relatorios.emplace_back(u"RelatorioAgrupFontesMes"_s, RelatorioAgrupFontesMes());
    m_relatorios.emplace_back(u"Rel_ListaPGTO"_s, Rel_ListaPGTO());
    m_relatorios.emplace_back(u"RelatorioAgrupFontesCodigo"_s, RelatorioAgrupFontesCodigo());
    m_relatorios.emplace_back(u"Relatorio_Agrup"_s, Relatorio_Agrup());
    m_relatorios.emplace_back(u"Relatorio_Agrup_SIGFISQZ"_s, Relatorio_Agrup_SIGFISQZ());

    for (auto *q : { &CdsParc, &qrLogo, &qrCliente })
        q->setConnection(&dm.Conexao);
    // The fields are defined in the order in which preencheCdsDados writes the values: 52
    // statement columns, 11 computed figures, then 7 families of 12 months, 147 in all. Values are
    // matched by position, so both places have to change together.
    platform::data::FieldDefs defs;
    for (const ColunaPrincipal &c : colunasPrincipais())
        defs.append(c.campo);
    for (const QString &c : camposCalculados)
        defs.append(valor(c));
    for (const QString &f : familiasMes) {
        // The test for PROCESSADO also matches NPROCESSADO, so both enrolment families get 18
        // digits and the other five get 15.
        for (const QString &m : mesesCampos())
            defs.append(valor(f + m, f.contains(u"PROCESSADO"_s) ? 18 : 15));
    }
    cdsDados.fieldDefs() = defs;

    // All layouts share the same data sets. The logo and the client are registered under two names
    // each, so a layout can bind to either one.
    for (Report &r : m_relatorios) {
        r.pipelines().add(u"DBDados"_s, cdsDados);
        r.pipelines().add(u"Parc"_s, CdsParc);
        r.pipelines().add(u"DBLogo"_s, qrLogo);
        r.pipelines().add(u"Logotipo"_s, qrLogo);
        r.pipelines().add(u"DBCliente"_s, qrCliente);
        r.pipelines().add(u"Cliente"_s, qrCliente);
    }
    // The fund-source footer of the month layout prints the summary row of its key and adds it to the totals.
    Report &fontesMes = m_relatorios[3];
    // Runs while the footer is being printed and looks up the summary by the key of the current
    // detail row. SomaFontesMeses must therefore have filled CdsSomarFonte before the print
    // starts. Both sides compare the key as text.
    fontesMes.hooks().addBeforePrint(u"RodapeFonteMes"_s, [this](platform::report::PrintContext &c) {
        const QString fg = c.value(u"DBDados"_s, u"FONGRUPO"_s).toString();
        const QString vg = c.value(u"DBDados"_s, u"VINGRUPO"_s).toString();
        const QString vc = c.value(u"DBDados"_s, u"VINCODIGO"_s).toString();
        const auto it = std::find_if(CdsSomarFonte.begin(), CdsSomarFonte.end(),
            [&](const SomaFonte &s) { return s.FONGRUPO == fg && s.VINGRUPO == vg && s.VINCODIGO == vc; });
        // Without a summary row for the key, the band keeps the texts it had and the grand total
        // does not change.
        if (it == CdsSomarFonte.end())
            return;
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        // Cents become Brazilian text with two decimals, so 123456 is printed as 1.234,56. The
        // conversion to double serves the display alone; the totals stay in whole cents.
        const auto formata = [&](qint64 c) { return br.toString(double(c) / 100, 'f', 2); };
        for (int m = 0; m < 12; ++m) {
            const QString mes = mesesCampos()[m];
            c.setText(u"vTOTPROC"_s + mes, formata(it->TOTPROC[m]));
            c.setText(u"vTOTNPROC"_s + mes, formata(it->TOTNPROC[m]));
            c.setText(u"vTOTANU"_s + mes, formata(it->TOTANU[m]));
            c.setText(u"vTOT"_s + mes, formata(it->TOT[m]));
            // The grand total grows as the footers print, so it holds just the keys printed so
            // far. This is why it has to be reset when a print starts.
            m_totalGeral[m] += it->TOT[m];
        }
    });
    // Each print of the report sums "Total Geral" afresh: its title band starts every print, once.
    fontesMes.hooks().addBeforePrint(
        u"InicioTotalGeralMes"_s, [this](platform::report::PrintContext &) { m_totalGeral = {}; });
    // Shows what the key footers have added up to this moment, so its band has to come after the
    // last of them.
    fontesMes.hooks().addBeforePrint(u"TotalGeralMes"_s, [this](platform::report::PrintContext &c) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int m = 0; m < 12; ++m)
            c.setText(u"vTOTGERAL"_s + mesesCampos()[m], br.toString(double(m_totalGeral[m]) / 100, 'f', 2));
    });
}

// For the fixed types the enum value is the index in m_relatorios. The dynamic type has two
// layouts, and the client's state is looked up just when the SIGFIS option is on, since && stops
// at the first false operand.
Report &TdmEmpRestos::relatorio(TipoRelatorio tipo)
{
    if (tipo == TipoRelatorio::AgrupamentoDinamico)
        return relatorioDinamico(filtro.LayoutSIGFIS && estadoCliente() == u"QZ");
    return m_relatorios[std::size_t(tipo)];
}

// Opens the client data set on first use. Without an EST field the result is empty, so the
// comparison in relatorio fails and the common dynamic layout is used.
QString TdmEmpRestos::estadoCliente()
{
    if (!dm.CdsCli.active())
        dm.CdsCli.open();
    const platform::data::Field *est = dm.CdsCli.findField(u"EST"_s);
    return est ? est->asString().trimmed() : QString();
}

// The indices follow the order in which the constructor adds the layouts: 6 is Relatorio_Agrup and
// 7 is Relatorio_Agrup_SIGFISQZ.
Report &TdmEmpRestos::relatorioDinamico(bool sigfis)
{
    return m_relatorios[sigfis ? 7 : 6];
}

// The dynamic type gives null because Prepara restores its built-in layout on each run, so a
// change made to it would be lost the next time. The caller has to check for null.
Report *TdmEmpRestos::relatorioEditavel(TipoRelatorio tipo)
{
    return tipo == TipoRelatorio::AgrupamentoDinamico ? nullptr : &m_relatorios[std::size_t(tipo)];
}

// Positions 0 to 5 are the fixed layouts. The two dynamic ones after them are left out, as they
// are rebuilt from the built-in version and not loaded.
QList<Report *> TdmEmpRestos::relatoriosFixos()
{
    QList<Report *> r;
    for (std::size_t i = 0; i < 6; ++i)
        r.append(&m_relatorios[i]);
    return r;
}

// Runs a statement of the report with the values it needs and records its time, text and values in
// tempos. The values come from parametrosFiltro, so the filter methods and the additions in
// Prepara have to run before the first call.
platform::db::Rows TdmEmpRestos::consulta(const QString &sql)
{
    QElapsedTimer t;
    t.start();
    // Each statement gets the values of the conditions it holds.
    platform::db::Parameters valores;
    for (const auto &p : std::as_const(parametrosFiltro)) {
        // The colon in front and the word boundary behind make the whole name match. A statement
        // with :FD_DET does not pull in FD_DE, and one with :INICIO_EXERCICIO does not pull in
        // EXERCICIO.
        if (sql.contains(QRegularExpression(u":"_s + p.first + u"\\b"_s)))
            valores.push_back(p);
    }
    platform::db::Rows r = dm.Conexao.select(sql, valores);
    tempos.consultas += t.nsecsElapsed();
    // The list of values is moved away here, which is possible because the select above has
    // already used it.
    tempos.sql.emplace_back(sql, std::move(valores));
    return r;
}

namespace {

// A typed date "dd/mm/yyyy"; blank: null; anything else: invalid.
struct DataDigitada
{
    bool vazia = true;
    QDate data;
};
// Works on a copy without slashes and underscores to recognise an empty input mask: "__/__/____"
// is blank. A half-filled "12/__/____" is not blank and gives an invalid date, which validaFiltros
// rejects. Callers after that check can use data whenever vazia is false.
DataDigitada leData(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.remove(u'/').remove(u'_').trimmed().isEmpty())
        return {};
    return { false, QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s) };
}

void aviso(const QString &texto)
{
    platform::ui::Dialogs::current().warning(u"Atenção"_s, texto);
}

} // namespace

// Stops at the first problem, shows one message and returns false, upon which Prepara gives up
// before opening a transaction. The dates are checked one by one before they are compared, because
// comparing them means something just when both are valid.
bool TdmEmpRestos::validaFiltros()
{
    const TFiltroTela &f = filtro;
    const std::pair<QString, QString> datas[] { { f.DataInicial, u"De:"_s }, { f.DataFinal, u"Até:"_s },
        { f.evdata, u"Posição em:"_s } };
    for (const auto &[texto, rotulo] : datas) {
        const DataDigitada d = leData(texto);
        if (!d.vazia && !d.data.isValid()) {
            aviso(u"Data inválida em \"%1\": %2"_s.arg(rotulo, texto.trimmed()));
            return false;
        }
    }
    const DataDigitada de = leData(f.DataInicial);
    const DataDigitada ate = leData(f.DataFinal);
    // An open period, with one or both ends blank, is accepted, and so is a period of a single
    // day, since equal dates pass.
    if (!de.vazia && !ate.vazia && de.data > ate.data) {
        aviso(u"A data inicial do período é posterior à data final!"_s);
        return false;
    }
    if (f.REntidade == infra::Escopo::Entidade && f.editempresa.trimmed().isEmpty()) {
        platform::ui::Dialogs::current().show(
            platform::ui::MessageType::Warning, u"Atenção"_s, u"Empresa deve ser informada!"_s);
        return false;
    }
    return infra::verificaEscopo(dm, f.REntidade, f.editempresa, f.edgrupo);
}

// Puts the conditions of the screen into FiltroDespesa, and their values into parametrosFiltro
// under the same names. It empties the parameter list, so it has to run before montaFiltroConta
// and before Prepara adds the position and exercise values. It has no failing path: the result is
// true.
bool TdmEmpRestos::montaFiltroDespesa()
{
    const TFiltroTela &f = filtro;
    QStringList c;
    parametrosFiltro.clear();
    // Registers the value and returns the placeholder for it, for example :FD_DE. Condition and
    // value are thus made in one step, and the typed text itself stays out of the SQL.
    const auto parametro = [&](const QString &nome, const Value &v) {
        parametrosFiltro.emplace_back(nome, v);
        return u':' + nome;
    };
    // The two kinds of expense are alternatives and are joined with OR inside parentheses; without
    // these the AND conditions that follow would bind to the second one alone. With neither box
    // ticked there is no condition on the kind.
    QStringList ou;
    if (f.orcamentaria)
        ou << u"DESDIS.EXTRA='N'"_s;
    if (f.restosPagar)
        ou << u"(DESDIS.BALCO LIKE '3211%' AND DESDIS.EXTRA='S')"_s;
    if (!ou.isEmpty())
        c << u'(' + ou.join(u" OR "_s) + u')';
    if (const DataDigitada d = leData(f.DataInicial); !d.vazia)
        c << u"DESPES.DATAE >= "_s + parametro(u"FD_DE"_s, d.data);
    if (const DataDigitada d = leData(f.DataFinal); !d.vazia)
        c << u"DESPES.DATAE <= "_s + parametro(u"FD_ATE"_s, d.data);
    if (const QString s = core::MontaFiltroCheckList(f.tiposFicha, u"COALESCE(DESPES.TIPO,DESDIS.TIPO)"_s);
        !s.isEmpty())
        c << s;
    if (const QString s = core::MontaFiltroCheckList(
            f.gruposDespesa, u"COALESCE(SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1), DESDIS.GRUPO)"_s);
        !s.isEmpty())
        c << s;
    if (f.REntidade == infra::Escopo::Entidade) {
        c << u"DESDIS.EMPRESA = "_s + parametro(u"FD_EMPRESA"_s, f.editempresa.trimmed().toInt());
    } else if (f.REntidade == infra::Escopo::Grupo && !f.edgrupo.trimmed().isEmpty()) {
        // The group code goes through an integer and back before it is passed on as text, so
        // whatever was typed reaches the helper as a plain number.
        const QString g = dm.MontaFiltroGrupo(u"DESDIS."_s, QString::number(f.edgrupo.trimmed().toInt()));
        if (g.isEmpty()) {
            platform::ui::Dialogs::current().information(
                u"Atenção"_s, u"Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"_s);
        } else {
            c << g;
        }
    }
    // The values 1 and 2 select and exclude modality 91, and other values set no condition. In SQL
    // a null MODALIDADE satisfies neither comparison, so such commitments are missing from both
    // choices.
    if (f.rgIntraOnc == 1)
        c << u"DESPES.MODALIDADE = '91'"_s;
    else if (f.rgIntraOnc == 2)
        c << u"DESPES.MODALIDADE <> '91'"_s;
    if (const QString s = core::MontaFiltroCheckList(f.tiposEmpenho, u"DESPES.TPEM"_s); !s.isEmpty())
        c << s;
    // A blank field means no restriction, not a search for blank values, so each field is tested
    // before its condition is added.
    const auto preenchido = [](const QString &t) { return !t.trimmed().isEmpty(); };
    if (preenchido(f.aplicacaoEmpGrupo))
        c << u"DESPES.VINGRUPO LIKE "_s + parametro(u"FD_VINGRUPO"_s, f.aplicacaoEmpGrupo);
    if (preenchido(f.fundo))
        c << u"DESDIS.FUNDO = "_s + parametro(u"FD_FUNDO"_s, f.fundo.trimmed().toInt());
    if (preenchido(f.aplicacaoEmpCodigo))
        c << u"DESPES.VINCODIGO LIKE "_s + parametro(u"FD_VINCODIGO"_s, f.aplicacaoEmpCodigo);
    if (preenchido(f.fichaIdu))
        c << u"COALESCE(DESPES.FRI, DESDIS.FONINDUSO) = "_s + parametro(u"FD_IDU"_s, f.fichaIdu.trimmed());
    if (preenchido(f.fichaGru))
        c << u"COALESCE(DESPES.FRG, DESDIS.FONGRUPO) = "_s + parametro(u"FD_GRU"_s, f.fichaGru.trimmed());
    if (preenchido(f.fichaCod))
        c << u"COALESCE(DESPES.FRC, DESDIS.FONCODIGO) = "_s + parametro(u"FD_COD"_s, f.fichaCod.trimmed());
    if (preenchido(f.fichaDet))
        c << u"COALESCE(DESPES.FONRO, DESDIS.FONRO) = "_s + parametro(u"FD_DET"_s, f.fichaDet.trimmed());
    // The location is a prefix: typing 0201 searches for 0201% and finds all units below it.
    if (preenchido(f.local))
        c << u"COALESCE(DESPES.CODLO_ANT, DESDIS.CODLO) LIKE "_s + parametro(u"FD_LOCAL"_s, f.local.trimmed() + u'%');
    // These fields come from an input mask, so dots, underscores and spaces alone do not count as
    // typed. "3.3.  .30" leaves 3330 and is used; "  .  " leaves nothing and is ignored.
    const auto mascarado
        = [](const QString &t) { return !QString(t).remove(QRegularExpression(u"[._ ]"_s)).isEmpty(); };
    // Positions left blank become underscores, which LIKE matches with one arbitrary character.
    // For the category below, "3.3.  .30" turns into "3.3.__.30" and finds 3.3.90.30. No percent
    // sign is added, so the pattern also fixes the length of the code.
    if (mascarado(f.funcional))
        c << u"COALESCE(DESPES.CFPRO_ANT, DESDIS.CFPRO) LIKE "_s
                + parametro(u"FD_FUNCIONAL"_s, QString(f.funcional).replace(u' ', u'_'));
    if (mascarado(f.categoria))
        c << u"COALESCE(DESPES.CATEC_ANT, DESPES.CATEC) LIKE "_s
                + parametro(u"FD_CATEGORIA"_s, QString(f.categoria).replace(u' ', u'_'));
    // Each condition starts with AND, so the text can be appended to a statement that already has
    // a WHERE condition, and an empty filter leaves that statement valid.
    FiltroDespesa.clear();
    for (const QString &s : std::as_const(c))
        FiltroDespesa += u" AND "_s + s;
    return true;
}

// The conditions on the bank account name DESCON and DESCON_DETALHE, so they fit just the payment
// statement, which joins both tables. The values are appended to parametrosFiltro, which has to
// have been started by montaFiltroDespesa.
void TdmEmpRestos::montaFiltroConta()
{
    const TFiltroTela &f = filtro;
    FiltroConta.clear();
    const std::pair<QString, QString> itens[] {
        { u"DESCON_DETALHE.FONINDUSO"_s, f.contaIdu },
        { u"DESCON_DETALHE.FONGRUPO"_s, f.contaGru },
        { u"DESCON_DETALHE.FONCODIGO"_s, f.contaCod },
        { u"DESCON_DETALHE.FONRO"_s, f.contaDet },
        { u"DESCON_DETALHE.VINGRUPO"_s, f.aplicacaoContaGrupo },
        { u"DESCON_DETALHE.VINCODIGO"_s, f.aplicacaoContaCodigo },
        { u"DESCON.CONTA"_s, f.contaCorrente },
    };
    // Placeholders are numbered over the filled fields alone. With just the fund group and the
    // account typed, the text is " AND DESCON_DETALHE.FONGRUPO = :FC_1 AND DESCON.CONTA = :FC_2".
    int n = 0;
    for (const auto &[coluna, texto] : itens) {
        if (texto.trimmed().isEmpty())
            continue;
        const QString nome = u"FC_%1"_s.arg(++n);
        parametrosFiltro.emplace_back(nome, texto.trimmed());
        FiltroConta += u" AND %1 = :%2"_s.arg(coluna, nome);
    }
}

// Joins three selects with the same columns: the balance at the start of the exercise for
// commitments of earlier years, the enrolled amounts at the position date for this year's
// commitments on 3211 accounts, and the same amounts for this year's budget commitments. The
// amounts that do not belong to a part are 0.
QString TdmEmpRestos::montaSQLPrincipal() const
{
    QStringList lista;
    for (const ColunaPrincipal &c : colunasPrincipais())
        lista << c.expressao + u' ' + c.nome;
    const QString colunas = lista.join(u", "_s);
    // Every table joined is kept to the commitment's database.
    const std::pair<QStringView, QStringView> juncoes[] {
        { u"INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF", u"DESFOR" },
        { u"INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA", u"DESDIS" },
        { u"INNER JOIN VINCODIGO ON VINCODIGO.VINCODIGO = DESPES.VINCODIGO AND VINCODIGO.VINGRUPO = DESPES.VINGRUPO",
            u"VINCODIGO" },
        { u"INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = DESPES.VINGRUPO", u"VINGRUPO" },
        { u"LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA", u"TABEMPRESA" },
        { u"LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = COALESCE(DESPES.FRG, DESDIS.FONGRUPO)", u"FONGRUPO" },
        { u"LEFT JOIN FONCODIGO ON FONCODIGO.FONCODIGO = COALESCE(DESPES.FRC, DESDIS.FONCODIGO)", u"FONCODIGO" },
        { u"LEFT JOIN FONRO ON FONRO.FONRO = COALESCE(DESPES.FONRO, DESDIS.FONRO)", u"FONRO" },
        { u"LEFT JOIN TABCATEGORIA ON TABCATEGORIA.CATEGORIA = COALESCE(SUBSTRING(DESPES.CATEC_ANT FROM 1 FOR 1), "
          "DESDIS.CATEGORIA)",
            u"TABCATEGORIA" },
        { u"LEFT JOIN TABGRUPO ON TABGRUPO.GRUPO = COALESCE(SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1), DESDIS.GRUPO)",
            u"TABGRUPO" },
        { u"LEFT JOIN TABMODALIDADE ON TABMODALIDADE.MODALIDADE = COALESCE(SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2), "
          "DESDIS.MODALIDADE)",
            u"TABMODALIDADE" },
        { u"LEFT JOIN TABELEMENTO ON TABELEMENTO.ELEMENTO = COALESCE(SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2), "
          "DESDIS.ELEMENTO)",
            u"TABELEMENTO" },
        { u"LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC", u"TABCATEC" },
        { u"LEFT JOIN TABPODER ON TABPODER.PODER = SUBSTRING(COALESCE(DESPES.CODLO_ANT, DESDIS.CODLO) FROM 1 FOR 2)",
            u"TABPODER" },
        { u"LEFT JOIN TABORGAO ON TABORGAO.PODER||TABORGAO.ORGAO = SUBSTRING(COALESCE(DESPES.CODLO_ANT, DESDIS.CODLO) "
          "FROM 1 FOR 4)",
            u"TABORGAO" },
        { u"LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER||TABUNIDADE.ORGAO||TABUNIDADE.UNIDADE = "
          "COALESCE(SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 6), DESDIS.CODLO)",
            u"TABUNIDADE" },
        { u"LEFT JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = COALESCE(SUBSTRING(DESPES.CFPRO_ANT FROM 1 FOR 2), "
          "DESDIS.FUNCAO)",
            u"TABFUNCAO" },
        { u"LEFT JOIN TABSUBFUNCAO ON TABSUBFUNCAO.SUBFUNCAO = COALESCE(SUBSTRING(DESPES.CFPRO_ANT FROM 4 FOR 3), "
          "DESDIS.SUBFUNCAO)",
            u"TABSUBFUNCAO" },
        { u"LEFT JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = COALESCE(SUBSTRING(DESPES.CFPRO_ANT FROM 8 FOR 4), "
          "DESDIS.PROGRAMA)",
            u"TABPROGRAMA" },
        { u"LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = COALESCE(SUBSTRING(DESPES.CFPRO_ANT FROM 13 FOR 4), "
          "DESDIS.PROJATIV)",
            u"TABPROJATIV" },
        { u"LEFT JOIN TABACAO PA ON PA.PROJATIV = DESDIS.PROJATIV AND PA.ACAO = DESDIS.ACAO", u"PA" },
    };
    // DESPES is joined first because the other joins refer to it, and DESDIS precedes the LEFT
    // JOINs that fall back on it. A commitment without a match in an INNER JOIN disappears, while
    // a missing match in a LEFT JOIN leaves the name null. The SUBSTRING positions count the
    // separators: in 12.361.0001.2001 the function is at 1, the subfunction at 4, the programme at
    // 8 and the project at 13.
    QString joins = u" INNER JOIN DESPES ON "_s + core::primeiraLinhaEmpenho(u"DESPES"_s, u"A"_s);
    for (const auto &[juncao, alias] : juncoes) {
        joins += u' ';
        joins += juncao;
        joins += infra::sameDatabase(dm, alias.toString(), u"DESPES"_s);
    }
    const QString ano = u"EXTRACT(YEAR FROM DESPES.DATAE)"_s;
    const QString db = infra::databaseFilter(dm, u"A"_s, u"AND"_s);
    // The form of arg with three texts fills %1, %2 and %3 in a single pass, so an inserted text
    // is not searched for placeholders again. This part reads the balances as of
    // :INICIO_EXERCICIO, the other two as of :POSICAO.
    const QString parte1 = u"SELECT "_s + colunas.arg(u"A.APAGAR"_s, u"0"_s, u"0"_s)
        + u" FROM CALCULA_APAGAR(:INICIO_EXERCICIO) A"_s + joins + u" WHERE DESDIS.BALCO LIKE '3211%'"_s + FiltroDespesa
        + u" AND "_s + ano + u" < :EXERCICIO"_s + db;
    const QString parte2 = u"SELECT "_s + colunas.arg(u"0"_s, u"A.PROCESSADO"_s, u"A.NPROCESSADO"_s)
        + u" FROM CALCULA_APAGAR(:POSICAO) A"_s + joins + u" WHERE DESDIS.BALCO LIKE '3211%'"_s + FiltroDespesa
        + u" AND "_s + ano + u" = :EXERCICIO"_s + db;
    const QString parte3 = u"SELECT "_s + colunas.arg(u"0"_s, u"A.PROCESSADO"_s, u"A.NPROCESSADO"_s)
        + u" FROM CALCULA_APAGAR(:POSICAO) A"_s + joins + u" WHERE "_s + ano + u" = :EXERCICIO"_s
        + u" AND DESDIS.EXTRA = 'N'"_s + FiltroDespesa + db;
    // UNION ALL keeps repeated rows, so a commitment that meets the conditions of two parts comes
    // twice; pivoMeses takes account of this. The sort uses column positions because it applies to
    // the whole union and not to a table in one of the parts.
    return parte1 + u" UNION ALL "_s + parte2 + u" UNION ALL "_s + parte3 + u" ORDER BY 1,2,3,4,10,11"_s;
}

namespace {

// An empty text is not a number, and just the characters 0 to 9 count, so "12A" or "1.5" is
// compared as text.
bool soDigitos(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Texts of digits only (commitment numbers) by their value, other texts as Portuguese sorts them; texts that
// sort alike apart by their characters, so that distinct keys stay distinct.
int comparaTextos(const QString &a, const QString &b)
{
    // Without their leading zeros, the longer number is the larger one, and numbers of equal
    // length compare digit by digit. So 9 comes before 10, and no conversion can overflow. The
    // last digit is kept, so "000" is 0. "007" and "7" have the same value and are told apart by
    // the final comparison of the original texts.
    if (soDigitos(a) && soDigitos(b)) {
        const auto semZeros = [](const QString &s) {
            QStringView v(s);
            while (v.size() > 1 && v.front() == u'0')
                v = v.mid(1);
            return v;
        };
        const QStringView x = semZeros(a);
        const QStringView y = semZeros(b);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int c = x.compare(y))
            return c;
        return a.compare(b);
    }
    // Kept per thread because the sorts call this function for every pair they compare, and
    // building a collator each time would be expensive.
    static thread_local const QCollator portugues(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const int c = portugues.compare(a, b))
        return c;
    return a.compare(b);
}

// Null first; numbers by value, texts as texts.
int compara(const Value &a, const Value &b)
{
    // Subtracting the two tests gives -1 when just the first is null, 1 when just the second is,
    // and 0 when both are, so null keys fall together in one group.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // Numeric comparison needs an integer on both sides. If one side is something else, the code
    // goes on and compares the texts of both.
    if (const qint64 *x = a.integerIf()) {
        if (const qint64 *y = b.integerIf())
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    const QString *x = a.textIf();
    const QString *y = b.textIf();
    if (x && y)
        return comparaTextos(*x, *y);
    return comparaTextos(a.toString(), b.toString());
}

// Returns the position in the list, which is also the index in a row's q, or -1 for a name that is
// not a column of the main statement.
int indiceColuna(const QString &campo)
{
    const QList<ColunaPrincipal> &colunas = colunasPrincipais();
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].nome == campo)
            return i;
    }
    return -1;
}

} // namespace

// Per commitment and month (index 0 to 11; 12 for a month outside the year) the sums of a statement.
struct TdmEmpRestos::PorMes
{
    // The key is PKEMP. Slot 12 holds what has no usable month, so that those amounts are missing
    // from the month columns but not from the total.
    QHash<qint64, std::array<qint64, 13>> valores;
    void soma(qint64 pkemp, const Value &mes, qint64 valor)
    {
        // A null month becomes 0 and so goes to slot 12, as 13 would. March, month 3, goes to
        // index 2. A commitment seen for the first time starts with thirteen zeros, and repeated
        // rows for it are added up.
        const int m = mes.isNull() ? 0 : mes.toInt();
        valores[pkemp][m >= 1 && m <= 12 ? m - 1 : 12] += valor;
    }
    // Adds all thirteen slots, including the one without a month. The total can therefore be
    // larger than the sum of the twelve months printed. A commitment without entries gives 0.
    qint64 total(qint64 pkemp) const
    {
        const auto it = valores.constFind(pkemp);
        if (it == valores.cend())
            return 0;
        qint64 t = 0;
        for (qint64 v : *it)
            t += v;
        return t;
    }
    const std::array<qint64, 13> *meses(qint64 pkemp) const
    {
        const auto it = valores.constFind(pkemp);
        return it == valores.cend() ? nullptr : &*it;
    }
    // Adds the twelve months of a commitment to a family's months.
    void somaEm(qint64 pkemp, std::array<qint64, 12> &familia) const
    {
        // A commitment the statement did not return leaves the family as it is. Slot 12 is
        // skipped, since the family has no place for it.
        if (const auto *v = meses(pkemp)) {
            for (int i = 0; i < 12; ++i)
                familia[i] += (*v)[i];
        }
    }
};

// Payments and cancellations of the events, per commitment and month.
struct TdmEmpRestos::Situacao
{
    // anulado receives every cancellation, while anuladoP and anuladoNP receive those whose budget
    // line has RPROC S or N. With another value in RPROC, the two parts add up to less than the
    // whole.
    PorMes pago, anulado, anuladoP, anuladoNP;
};

// [processed][sub-commitment]: the totals (with the account filter) and, for the pivot, the months.
struct TdmEmpRestos::Pagamentos
{
    PorMes totais[2][2];
    PorMes meses[2][2];
};

// The exercise's budget commitments to enrol, processed and unprocessed, by month of the commitment.
struct TdmEmpRestos::Inscricoes
{
    PorMes proces, nproces;
};

// Reads the main statement and keeps its order, which the later stable sorts use to settle ties.
// The rows are moved rather than copied, and the amounts are also converted to cents for the
// calculation.
std::vector<TdmEmpRestos::Linha> TdmEmpRestos::leLinhas()
{
    platform::db::Rows rows = consulta(montaSQLPrincipal());
    QElapsedTimer t;
    t.start();
    std::vector<Linha> linhas(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Linha &l = linhas[i];
        l.q = std::move(rows[i]);
        l.pkemp = l.q[cPKEMP].toInt64();
        if (!l.q[cNEMPG].isNull()) // a number with other characters than digits prints as it is
            l.q[cNEMPG] = Value(l.q[cNEMPG].toString().trimmed());
        l.SALDOANT = centavos(l.q[cSALDOANT]);
        l.PROCESSADO = centavos(l.q[cPROCESSADO]);
        l.NPROCESSADO = centavos(l.q[cNPROCESSADO]);
    }
    tempos.calculo += t.nsecsElapsed();
    return linhas;
}

// One pass over the events up to the position date gives payments and cancellations together. The
// grouping includes RPROC, so a commitment can return several rows for the same month, and soma
// adds them.
TdmEmpRestos::Situacao TdmEmpRestos::leSituacao()
{
    // The percent sign of LIKE '3211%' stays as it is, because no digit follows it and arg leaves
    // it alone. The four texts are inserted in one pass, so a percent sign inside the filter is
    // not replaced either.
    const QString sql
        = u"SELECT A.PKEMP, EXTRACT(MONTH FROM A.DATAE), DESDIS.RPROC, SUM(COALESCE(A.VAPAG,0)), "
          "SUM(COALESCE(A.VADEMANULA,0)) FROM CALCULA_SITUACAO_COM_ANULACAO(:POSICAO) A "
          "INNER JOIN DESPES ON %1 "
          "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA%2 "
          "WHERE DESDIS.BALCO LIKE '3211%'%3%4 GROUP BY 1, 2, 3"_s.arg(core::primeiraLinhaEmpenho(u"DESPES"_s, u"A"_s),
              infra::sameDatabase(dm, u"DESDIS"_s, u"DESPES"_s), FiltroDespesa,
              infra::databaseFilter(dm, u"A"_s, u"AND"_s));
    Situacao s;
    for (const platform::db::Row &r : consulta(sql)) {
        const qint64 pkemp = r[0].toInt64();
        s.pago.soma(pkemp, r[1], centavos(r[3]));
        s.anulado.soma(pkemp, r[1], centavos(r[4]));
        const QString rproc = r[2].toString().trimmed();
        if (rproc == u"S")
            s.anuladoP.soma(pkemp, r[1], centavos(r[4]));
        else if (rproc == u"N")
            s.anuladoNP.soma(pkemp, r[1], centavos(r[4]));
    }
    return s;
}

// Payments of processed (liquidated before the exercise) and unprocessed restos, of commitments without
// sub-commitments (SUBEM = 0) and of the sub-commitments of the others, so that a payment with a sub-commitment
// row of a commitment without them is not counted twice. The liquidation is a condition, not a join: a commitment
// liquidated twice has each payment counted once. Without the conditions (the months of the pivot) the liquidation
// only has to exist and the account filter is left out: those decide which commitments have a row, not which of
// their payments count in the months.
TdmEmpRestos::PorMes TdmEmpRestos::lePagamentos(bool processado, bool subempenho, bool comCondicoes)
{
    // Compares the liquidation with the first day of the exercise. For 2024, a liquidation of 20
    // December 2023 makes the payment a processed one and a liquidation of 5 January 2024 an
    // unprocessed one. Without conditions the text is empty, and consulta then sends no value for
    // :INICIO_EXERCICIO.
    const QString data = comCondicoes
        ? u" AND VIEWLIQ.DATAE "_s + (processado ? u"< "_s : u">= "_s) + u":INICIO_EXERCICIO"_s
        : QString();
    // For a sub-commitment the liquidation is found through DESSUB, by the NUMLIQ of that very
    // sub-commitment. Otherwise any liquidation of the commitment is enough.
    const QString liquidacao = subempenho
        ? u"EXISTS (SELECT 1 FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESSUB.PKEMP AND VIEWLIQ.NUMSUB = "
          "DESSUB.NUMLIQ%1 WHERE DESSUB.PKEMP = A.PKEMP AND DESSUB.NUMSUB = A.NUMSUB%2%3)"_s.arg(
              infra::sameDatabase(dm, u"VIEWLIQ"_s, u"DESSUB"_s), infra::sameDatabase(dm, u"DESSUB"_s, u"A"_s), data)
        : u"EXISTS (SELECT 1 FROM VIEWLIQ WHERE VIEWLIQ.PKEMP = DESPES.PKEMP%1%2)"_s.arg(
            infra::sameDatabase(dm, u"VIEWLIQ"_s, u"DESPES"_s), data);
    // The processed flag appears twice in effect: as RPROC of the budget line here and as the date
    // condition in the liquidation. A null SUBEM is treated as having sub-commitments, so each
    // commitment belongs to exactly one of the two variants.
    const QString sql
        = core::fillSlots(u"SELECT A.PKEMP, EXTRACT(MONTH FROM A.DTLAN), SUM(A.VALOR) FROM RATEIO_PAGAMENTO A "
                          "INNER JOIN DESPES ON {commitment} "
                          "INNER JOIN DESCON ON DESCON.CONTA = A.CONTA{db_DESCON} "
                          "INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = A.CONTA AND DESCON_DETALHE.CONTAD = "
                          "A.CONTAD{db_DESCON_DETALHE} INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA{db_DESDIS} "
                          "WHERE A.DTLAN <= :POSICAO AND DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%' "
                          "AND DESDIS.RPROC = '{processed}'{subcommitments} AND {liquidation}{expense}{account}"
                          "{database} GROUP BY 1, 2",
            { { u"commitment", core::primeiraLinhaEmpenho(u"DESPES"_s, u"A"_s) },
                { u"db_DESCON", infra::sameDatabase(dm, u"DESCON"_s, u"A"_s) },
                { u"db_DESCON_DETALHE", infra::sameDatabase(dm, u"DESCON_DETALHE"_s, u"A"_s) },
                { u"db_DESDIS", infra::sameDatabase(dm, u"DESDIS"_s, u"DESPES"_s) },
                { u"processed", processado ? u"S"_s : u"N"_s },
                { u"subcommitments",
                    subempenho ? u" AND (DESPES.SUBEM IS NULL OR DESPES.SUBEM <> 0)"_s : u" AND DESPES.SUBEM = 0"_s },
                { u"liquidation", liquidacao }, { u"expense", FiltroDespesa },
                { u"account", comCondicoes ? FiltroConta : QString() },
                { u"database", infra::databaseFilter(dm, u"A"_s, u"AND"_s) } });
    PorMes p;
    for (const platform::db::Row &r : consulta(sql))
        p.soma(r[0].toInt64(), r[1], centavos(r[2]));
    return p;
}

// Runs the payment statement four times, for each pair of processed or not and sub-commitment or
// not, and four more times when months are needed. The first index is 1 for processed and the
// second is 1 for sub-commitments.
TdmEmpRestos::Pagamentos TdmEmpRestos::lePagamentos(bool pivo)
{
    Pagamentos pg;
    for (int p = 0; p < 2; ++p) {
        for (int s = 0; s < 2; ++s) {
            pg.totais[p][s] = lePagamentos(p == 1, s == 1, true);
            if (!pivo)
                continue;
            // The months of the commitments the totals chose.
            PorMes &meses = pg.meses[p][s];
            meses = lePagamentos(p == 1, s == 1, false);
            // Removes the commitments that the filtered statement did not return, so the months
            // keep to the same commitments as the totals. erase gives back the next position, so
            // the loop advances itself in just one of the two cases.
            for (auto it = meses.valores.begin(); it != meses.valores.end();)
                it = pg.totais[p][s].valores.contains(it.key()) ? std::next(it) : meses.valores.erase(it);
        }
    }
    return pg;
}

// Enrolled amounts of this year's budget commitments at the position date, placed in the month of
// the commitment's own date. The joins to DESFOR, VINCODIGO and VINGRUPO supply no column; their
// effect is to leave out commitments without a match there.
TdmEmpRestos::Inscricoes TdmEmpRestos::leInscricoes()
{
    const QString sql
        = core::fillSlots(u"SELECT A.PKEMP, EXTRACT(MONTH FROM DESPES.DATAE), SUM(COALESCE(A.PROCESSADO,0)), "
                          "SUM(COALESCE(A.NPROCESSADO,0)) FROM CALCULA_APAGAR(:POSICAO) A "
                          "INNER JOIN DESPES ON {commitment} "
                          "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF{db_DESFOR} "
                          "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA{db_DESDIS} "
                          "INNER JOIN VINCODIGO ON VINCODIGO.VINCODIGO = DESDIS.VINCODIGO AND VINCODIGO.VINGRUPO = "
                          "DESDIS.VINGRUPO{db_VINCODIGO} INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = "
                          "DESDIS.VINGRUPO{db_VINGRUPO} "
                          "WHERE DESDIS.EXTRA = 'N'{expense}{database} GROUP BY 1, 2 ORDER BY 1, 2",
            { { u"commitment", core::primeiraLinhaEmpenho(u"DESPES"_s, u"A"_s) },
                { u"db_DESFOR", infra::sameDatabase(dm, u"DESFOR"_s, u"DESPES"_s) },
                { u"db_DESDIS", infra::sameDatabase(dm, u"DESDIS"_s, u"DESPES"_s) },
                { u"db_VINCODIGO", infra::sameDatabase(dm, u"VINCODIGO"_s, u"DESDIS"_s) },
                { u"db_VINGRUPO", infra::sameDatabase(dm, u"VINGRUPO"_s, u"DESDIS"_s) }, { u"expense", FiltroDespesa },
                { u"database", infra::databaseFilter(dm, u"A"_s, u"AND"_s) } });
    Inscricoes i;
    for (const platform::db::Row &r : consulta(sql)) {
        i.proces.soma(r[0].toInt64(), r[1], centavos(r[2]));
        i.nproces.soma(r[0].toInt64(), r[1], centavos(r[3]));
    }
    return i;
}

// Looks up the sums of one commitment and derives the figures of its row. A commitment missing
// from a sum gets 0.
void TdmEmpRestos::calculaFiguras(Linha &l, const Situacao &situacao, const Pagamentos &pagamentos)
{
    const qint64 k = l.pkemp;
    l.ANULADO = situacao.anulado.total(k);
    l.BAIXAP = situacao.pago.total(k);
    l.ANULADOP = situacao.anuladoP.total(k);
    l.ANULADONP = situacao.anuladoNP.total(k);
    l.EMPPAGOP = pagamentos.totais[1][0].total(k);
    l.SUBPAGOP = pagamentos.totais[1][1].total(k);
    l.EMPPAGONP = pagamentos.totais[0][0].total(k);
    l.SUBPAGONP = pagamentos.totais[0][1].total(k);
    // The sums by kind of payment are kept as read. Just the two totals are then balanced against
    // the enrolled amounts, so after that step PAGOP need not equal EMPPAGOP plus SUBPAGOP.
    l.PAGOP = l.EMPPAGOP + l.SUBPAGOP;
    l.PAGONP = l.EMPPAGONP + l.SUBPAGONP;
    const PagamentosLinha pagos = equilibraPagamentos(l.PROCESSADO, l.NPROCESSADO, { l.PAGOP, l.PAGONP });
    l.PAGOP = pagos.processados;
    l.PAGONP = pagos.naoProcessados;
    // The balance subtracts BAIXAP, from the situation statement, and not the payments split
    // above. Cancellations reduce it whatever their sign: 1000 carried over, 300 paid and -200
    // cancelled leave 500.
    l.SALDO = l.SALDOANT + l.PROCESSADO + l.NPROCESSADO - l.BAIXAP - std::abs(l.ANULADO);
}

// Moves payments between processed and unprocessed so that neither exceeds its enrolled amount as
// long as there is room, without changing their sum. With 100 and 50 enrolled and 130 and 10 paid,
// the excess of 30 moves over and gives 100 and 40.
PagamentosLinha equilibraPagamentos(qint64 processado, qint64 naoProcessado, PagamentosLinha pagos)
{
    // Rows from the first part of the main statement have no enrolled amounts, just an opening
    // balance. Without a limit to compare with, their payments stay as they were read.
    if (processado == 0 && naoProcessado == 0)
        return pagos;
    if (pagos.processados > processado) {
        pagos.naoProcessados += pagos.processados - processado;
        pagos.processados = processado;
    }
    // Runs after the first transfer because that one may have overfilled this side. With 100 and
    // 50 enrolled and 130 and 40 paid, the first step gives 100 and 70 and this one 120 and 50:
    // what exceeds both limits ends up in the processed payments.
    if (pagos.naoProcessados > naoProcessado) {
        pagos.processados += pagos.naoProcessados - naoProcessado;
        pagos.naoProcessados = naoProcessado;
    }
    return pagos;
}

// Spreads the monthly sums over the rows. It must run after the filter of carregaDados, so that
// the first row of a commitment is one that will be printed, and before the sort, since first
// means first in the order of the main statement.
void TdmEmpRestos::pivoMeses(
    std::vector<Linha> &linhas, const Situacao &situacao, const Pagamentos &pagamentos, const Inscricoes &inscricoes)
{
    QSet<qint64> vistos;
    for (Linha &l : linhas) {
        const qint64 k = l.pkemp;
        auto &m = l.meses;
        if (!vistos.contains(k)) {
            vistos.insert(k);
            // Enrolments and unprocessed payments on the commitment's first row only.
            pagamentos.meses[0][0].somaEm(k, m[3]);
            pagamentos.meses[0][1].somaEm(k, m[3]);
            inscricoes.proces.somaEm(k, m[0]);
            inscricoes.nproces.somaEm(k, m[1]);
        }
        // These families go to each row of the commitment, also a repeated one, unlike the three
        // handled above.
        situacao.anulado.somaEm(k, m[4]);
        pagamentos.meses[1][0].somaEm(k, m[2]);
        pagamentos.meses[1][1].somaEm(k, m[2]);
        situacao.anuladoP.somaEm(k, m[5]);
        situacao.anuladoNP.somaEm(k, m[6]);
    }
}

// Reads everything first, then computes, filters, spreads the months, sums the fund sources, sorts
// and fills cdsDados. The steps depend on this order: the filter needs the computed figures, and
// the summary needs the months.
void TdmEmpRestos::carregaDados()
{
    const TipoRelatorio tipo = filtro.tipo;
    // Just these three types print months. For the others the extra payment statements and the
    // enrolment statement are not run, and the month fields stay zero.
    const bool pivo = tipo == TipoRelatorio::DetalhandoMes || tipo == TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo
        || tipo == TipoRelatorio::AgrupamentoDinamico;

    std::vector<Linha> linhas = leLinhas();
    const Situacao situacao = leSituacao();
    const Pagamentos pagamentos = lePagamentos(pivo);
    const Inscricoes inscricoes = pivo ? leInscricoes() : Inscricoes {};

    // Started after the reads, whose time consulta has already counted, so that calculation and
    // database time are kept apart.
    QElapsedTimer t;
    t.start();
    for (Linha &l : linhas)
        calculaFiguras(l, situacao, pagamentos);

    // Only payments and/or only cancellations.
    const bool soPag = filtro.soPagamentos;
    const bool soAnu = filtro.soAnulacoes;
    // With both options on, a row stays if it has a payment or a cancellation; with one, it must
    // have that kind. The test uses the totals of the commitment, so a row can stay although none
    // of its months shows an amount.
    if (soPag || soAnu) {
        std::erase_if(linhas, [&](const Linha &l) {
            if (soPag && soAnu)
                return l.PAGOP == 0 && l.PAGONP == 0 && l.ANULADO == 0;
            if (soPag)
                return l.PAGOP == 0 && l.PAGONP == 0;
            return l.ANULADO == 0;
        });
    }

    if (pivo)
        pivoMeses(linhas, situacao, pagamentos, inscricoes);
    if (tipo != TipoRelatorio::AgrupamentoDinamico)
        SomaFontesMeses(linhas);
    ordenaLinhas(linhas);
    preencheCdsDados(linhas);
    tempos.calculo += t.nsecsElapsed();
}

void TdmEmpRestos::SomaFontesMeses(const std::vector<Linha> &linhas)
{
    // A summary row per full key (fund group, application group and code), in key order.
    std::vector<const Linha *> ordem;
    // Sorts pointers and leaves the rows in their place, since their final order is decided by
    // ordenaLinhas. The pointers hold as long as linhas is not changed, which is so within this
    // method.
    ordem.reserve(linhas.size());
    for (const Linha &l : linhas)
        ordem.push_back(&l);
    const auto chave = [](const Linha *l, int i) -> const Value & { return l->q[i]; };
    std::stable_sort(ordem.begin(), ordem.end(), [&](const Linha *a, const Linha *b) {
        for (int i : { int(cFONGRUPO), int(cVINGRUPO), int(cVINCODIGO) }) {
            if (const int c = compara(chave(a, i), chave(b, i)))
                return c < 0;
        }
        return false;
    });
    CdsSomarFonte.clear();
    const Linha *anterior = nullptr;
    for (const Linha *l : ordem) {
        // Uses the same comparison as the sort, so rows of equal key are neighbours and one look
        // at the previous row is enough to find a new key.
        const bool novaChave = !anterior || compara(l->q[cFONGRUPO], anterior->q[cFONGRUPO]) != 0
            || compara(l->q[cVINGRUPO], anterior->q[cVINGRUPO]) != 0
            || compara(l->q[cVINCODIGO], anterior->q[cVINCODIGO]) != 0;
        if (novaChave)
            CdsSomarFonte.push_back({});
        SomaFonte &s = CdsSomarFonte.back();
        s.FONGRUPO = l->q[cFONGRUPO].toString();
        s.VINGRUPO = l->q[cVINGRUPO].toString();
        s.VINCODIGO = l->q[cVINCODIGO].toString();
        // FONCODIGO is not part of the key; it is overwritten with each row, so the last row of
        // the key decides it.
        s.FONCODIGO = l->q[cFONCODIGO].toString();
        for (int m = 0; m < 12; ++m) {
            // The indices follow familiasMes: 2 processed payments, 3 unprocessed payments, 4
            // cancellations. TOT is the sum of the three, with cancellations added with the sign
            // they were read with.
            s.TOTPROC[m] += l->meses[2][m];
            s.TOTNPROC[m] += l->meses[3][m];
            s.TOTANU[m] += l->meses[4][m];
            s.TOT[m] += l->meses[2][m] + l->meses[3][m] + l->meses[4][m];
        }
        anterior = l;
    }
}

// Groups break where the field changes, so rows of one group have to be neighbours. The sort is
// stable: rows with equal keys keep the order of the main statement, and types without an entry
// here keep that order entirely.
void TdmEmpRestos::ordenaLinhas(std::vector<Linha> &linhas)
{
    QList<int> campos;
    switch (filtro.tipo) {
    case TipoRelatorio::AgrupandoFonteGrupo:
    case TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo:
        campos = { cFONGRUPO, cVINGRUPO, cVINCODIGO };
        break;
    case TipoRelatorio::AgrupandoFonteCodigo:
        campos = { cFONCODIGO, cPKEMP };
        break;
    case TipoRelatorio::AgrupamentoDinamico:
        // m_indice is set by MontaAgrupamento, which Prepara calls before the data is loaded.
        // "EMPRESA;FICHA;NEMPG" gives the columns 6, 0 and 14; a name that is not a column is
        // passed over.
        for (const QString &campo : m_indice.split(u';', Qt::SkipEmptyParts)) {
            if (const int i = indiceColuna(campo); i >= 0)
                campos.append(i);
        }
        break;
    default:
        break;
    }
    if (campos.isEmpty())
        return;
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha &a, const Linha &b) {
        for (int i : std::as_const(campos)) {
            if (const int c = compara(a.q[i], b.q[i]))
                return c < 0;
        }
        return false;
    });
}

// Writes the values strictly by position, in the order in which the constructor defined the
// fields: statement columns, figures, then each family with its twelve months. The figures here
// follow the order of camposCalculados.
void TdmEmpRestos::preencheCdsDados(const std::vector<Linha> &linhas)
{
    std::vector<std::vector<Value>> valores(linhas.size());
    const std::size_t campos = std::size_t(cdsDados.fieldDefs().size());
    for (std::size_t r = 0; r < linhas.size(); ++r) {
        const Linha &l = linhas[r];
        std::vector<Value> &v = valores[r];
        v.reserve(campos);
        v.insert(v.end(), l.q.begin(), l.q.begin() + nColunas);
        for (qint64 c : { l.ANULADO, l.BAIXAP, l.ANULADOP, l.ANULADONP, l.EMPPAGOP, l.EMPPAGONP, l.SUBPAGOP,
                 l.SUBPAGONP, l.PAGOP, l.PAGONP, l.SALDO })
            v.push_back(decimal(c));
        for (const auto &familia : l.meses) {
            for (qint64 c : familia)
                v.push_back(decimal(c));
        }
    }
    cdsDados.abre(std::move(valores));
}

// The rows are set aside before open, because doOpen takes them from m_linhas. Closing first lets
// the table be filled again on each run.
void TabelaCalculada::abre(std::vector<std::vector<Value>> &&linhas)
{
    close();
    m_linhas = std::move(linhas);
    open();
}

// Hands the rows over and leaves the list empty. Opening the table again without going through
// abre would therefore load no rows.
void TabelaCalculada::doOpen()
{
    loadRows(std::move(m_linhas));
    m_linhas.clear();
}

// Fits the dynamic layout to up to six levels chosen on the screen, binds their bands to the
// fields and sets m_indice for the sort. It replaces the layout's list of groups, so it needs a
// freshly restored layout: on a shortened list the positions would point to other bands.
void TdmEmpRestos::MontaAgrupamento(Layout &layout)
{
    QStringList campos;
    int nivelMaisFundo = -1;
    QList<platform::report::Group> grupos;
    for (int k = 0; k < 6; ++k) {
        const QString campo = RetornaCampoAgrupamento(filtro.agrupamento[k]);
        if (campo.isEmpty())
            continue;
        campos.append(campo);
        nivelMaisFundo = k;
        // Level k keeps its own band even if an earlier level was left blank. Choosing levels 1
        // and 3 gives two groups, made from the first and third band.
        platform::report::Group g = layout.groups.value(k);
        g.field = campo;
        g.header.visible = true;
        g.footer.visible = true;
        QString nomeCampo;
        for (const OpcaoAgrupamento &o : opcoesAgrupamento()) {
            if (o.campo == campo)
                nomeCampo = o.campoNome;
        }
        platform::report::Component *codigo = nullptr;
        const platform::report::Component *nome = nullptr;
        // Components are found by name, where levels count from 1: level 0 here has dbCodigo1,
        // dbNome1 and lblNivel1. The name component is hidden if the chosen field has no
        // description.
        for (platform::report::Component &c : g.header.components) {
            if (c.name.compare(u"dbCodigo%1"_s.arg(k + 1), Qt::CaseInsensitive) == 0)
                c.field = campo, codigo = &c;
            else if (c.name.compare(u"dbNome%1"_s.arg(k + 1), Qt::CaseInsensitive) == 0)
                c.field = nomeCampo, c.visible = !nomeCampo.isEmpty(), nome = &c;
            else if (c.name.compare(u"lblNivel%1"_s.arg(k + 1), Qt::CaseInsensitive) == 0)
                c.text = filtro.agrupamento[k].trimmed();
        }
        // A level without a name (a supplier, a year) prints its code across the name's place.
        if (codigo && nome && nomeCampo.isEmpty() && nome->rect.right() > codigo->rect.right())
            codigo->rect.setRight(nome->rect.right());
        grupos.append(g);
    }
    // The commitment number goes last, so that the rows of one commitment stay together inside the
    // deepest group. With no level chosen the text is empty and ordenaLinhas changes nothing.
    m_indice = campos.isEmpty() ? QString() : campos.join(u';') + u";NEMPG"_s;
    const bool mostrar = filtro.mostrarEmpenhos;
    // Position 6, after the six levels, is the group of the single commitment. It is appended last
    // to remain the innermost one, and it is shown just when commitments are wanted and at least
    // one level was chosen.
    platform::report::Group empenho = layout.groups.value(6);
    empenho.header.visible = mostrar && !campos.isEmpty();
    empenho.footer.visible = mostrar && !campos.isEmpty();
    grupos.append(empenho);
    // The levels not chosen have no group: their bands would print nothing.
    layout.groups = grupos;
    layout.detail.visible = mostrar && !campos.isEmpty();
    layout.pageFooter.height = mostrar ? 0 : 1.2;
    // This layout has a title region and a separator line per level, of which those of the deepest
    // chosen level are shown. The titles belong to the commitment rows, so they are hidden when
    // those are.
    if (layout.name.compare(u"Relatorio_Agrup"_s, Qt::CaseInsensitive) == 0 && nivelMaisFundo >= 0) {
        for (int k = 0; k < 6; ++k) {
            layout.setVisible(u"RegiaoTitulos%1"_s.arg(k + 1), k == nivelMaisFundo && mostrar);
            layout.setVisible(u"LinhaSeparadora%1"_s.arg(k + 1), k == nivelMaisFundo);
        }
    }
}

Report &TdmEmpRestos::relatorioAtual()
{
    return relatorio(filtro.tipo);
}

// Returns the report ready to print, or null if a filter is wrong or the exercise cannot be
// determined; the user has been told by then. The report belongs to this object and is reused by
// the next run.
Report *TdmEmpRestos::Prepara()
{
    tempos = {};
    if (!validaFiltros())
        return nullptr;
    // Lives until the method returns, so the reads below, in consulta and through the data sets,
    // take place within it.
    const platform::db::ReadTransactionScope leituras(dm.Conexao);
    if (!dm.CdsCli.active())
        dm.CdsCli.open();
    // The exercise comes from the client record and has to be a number of four characters: 2024
    // passes, 24 does not. It sets the dates and years that the statements compare with, so
    // without it the run stops here.
    const platform::data::Field *mexer = dm.CdsCli.findField(u"MEXER"_s);
    AnoExercicio = mexer ? mexer->asString().trimmed() : QString();
    bool anoValido = false;
    AnoExercicio.toInt(&anoValido);
    if (!anoValido || AnoExercicio.size() != 4) {
        aviso(u"O exercício da base de dados não foi encontrado!"_s);
        return nullptr;
    }
    Report &rel = relatorioAtual();
    if (filtro.tipo == TipoRelatorio::AgrupamentoDinamico) {
        // MontaAgrupamento removes groups from the layout, so each run starts again from the
        // built-in one. Otherwise the choices of the previous run would remain.
        rel.restoreBuiltInLayout();
        MontaAgrupamento(rel.layout());
    } else {
        infra::dmRelatorios().CarregarLayoutPadrao(relatoriosFixos(), formulario, rel);
    }
    montaFiltroDespesa();
    Layout &layout = rel.layout();
    layout.setVisible(u"lblConsolidado"_s, filtro.REntidade == infra::Escopo::Consolidado);
    const DataDigitada posicao = leData(filtro.evdata);
    montaFiltroConta();
    // The exercise read from the database goes into the statements as values, as the screen's filters do.
    const int exercicio = AnoExercicio.toInt();
    // Without a typed position the last day of the exercise is used, so exercise 2024 is read as
    // of 31 December 2024.
    DataPosicao = posicao.vazia ? QDate(exercicio, 12, 31) : posicao.data;
    // These three values are added after the two filter methods, since the first of them clears
    // the list, and before carregaDados, whose statements use all three names.
    parametrosFiltro.emplace_back(u"POSICAO"_s, Value(DataPosicao));
    parametrosFiltro.emplace_back(u"EXERCICIO"_s, Value(exercicio));
    parametrosFiltro.emplace_back(u"INICIO_EXERCICIO"_s, Value(QDate(exercicio, 1, 1)));
    // Just the layout with payment details needs this data set. It takes no condition from the
    // screen beyond the database, and it is timed here because it does not go through consulta.
    if (filtro.tipo == TipoRelatorio::DetalhandoPagamentos) {
        CdsParc.close();
        CdsParc.setSql(u"SELECT ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA, "
                       "ORDPGSEQ, TIPODOCFINAN FROM RATEIO_PAGAMENTO"_s
            + infra::databaseFilter(dm, QString(), u"WHERE"_s) + u" ORDER BY PKEMP, NUMSUB"_s);
        QElapsedTimer t;
        t.start();
        CdsParc.open();
        tempos.consultas += t.nsecsElapsed();
        tempos.sql.emplace_back(CdsParc.sql(), platform::db::Parameters {});
    }
    carregaDados();

    qrLogo.close();
    qrLogo.setSql(u"select * from logo"_s + infra::databaseFilter(dm, QString(), u"WHERE"_s));
    qrLogo.open();
    const platform::data::Field *mostra = qrLogo.findField(u"MOSTRA"_s);
    // The logo appears just if the table has the field MOSTRA, at least one row, and S in that
    // field.
    layout.setVisible(u"imgLogo"_s, mostra && !qrLogo.isEmpty() && mostra->asString().trimmed() == u"S");
    qrCliente.close();
    qrCliente.setSql(u"select * from cadcli"_s + infra::databaseFilter(dm, QString(), u"WHERE"_s));
    qrCliente.open();
    // The title component has a different name from layout to layout, so the text is set under all
    // eight names on whichever layout is current.
    for (const QString &titulo :
        { u"tit"_s, u"Tit3"_s, u"Tit4"_s, u"Tit5"_s, u"TIT6"_s, u"TIT7"_s, u"TIT_AGRUP"_s, u"TIT_AGRUP_QZ"_s })
        layout.setText(titulo, filtro.titulo);
    rel.setTitle(filtro.titulo);
    // Code 0 is passed for the group and consolidated scopes, where no single entity was chosen.
    const int entidade = filtro.REntidade == infra::Escopo::Entidade ? filtro.editempresa.toInt() : 0;
    layout.setText(u"lblNomeEntidade"_s, dm.Retorna_Entidade(u"NOME"_s, entidade));
    layout.setText(u"lblEnderecoEntidade"_s, dm.Retorna_Entidade(u"ENDERECO"_s, entidade));
    layout.setText(u"lblCnpjEntidade"_s, dm.Retorna_Entidade(u"CNPJ"_s, entidade));
    return &rel;
}

// False means that Prepara gave up and has already shown its message. True means the report was
// prepared, whether or not an output was set in dispositivo.
bool TdmEmpRestos::Imprime()
{
    Report *rel = Prepara();
    if (!rel)
        return false;
    if (dispositivo)
        dispositivo(*rel);
    return true;
}

namespace {

// Trims the first column of each row and ignores the rest, so a statement may select further
// columns. It queries the connection directly, so these lookups do not appear in tempos.
QStringList primeiraColuna(core::Tdm &dm, const QString &sql, const platform::db::Parameters &parametros = {})
{
    QStringList r;
    for (const platform::db::Row &row : dm.Conexao.select(sql, parametros))
        r.append(row.at(0).toString().trimmed());
    return r;
}

} // namespace

// Uses the same COALESCE as the condition in montaFiltroDespesa, so the types offered are those
// that the filter will compare with.
QStringList tiposFichaDespesa(core::Tdm &dm)
{
    return primeiraColuna(dm,
        u"SELECT DISTINCT COALESCE(DESPES.TIPO,DESDIS.TIPO) TIPO FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA="
        "DESPES.FICHA"_s
            + infra::sameDatabase(dm, u"DESDIS"_s, u"DESPES"_s) + u" WHERE COALESCE(DESPES.TIPO,DESDIS.TIPO)<>''"_s
            + infra::databaseFilter(dm, u"DESPES"_s, u"AND"_s));
}

QStringList tiposEmpenho(core::Tdm &dm)
{
    return primeiraColuna(dm, u"SELECT DISTINCT TPEM FROM DESPES"_s + infra::databaseFilter(dm, QString(), u"WHERE"_s));
}

// NOME is selected but not returned, as primeiraColuna keeps the first column. The result is the
// group codes, which montaFiltroDespesa compares with the group of the commitment.
QStringList gruposDespesa(core::Tdm &dm)
{
    return primeiraColuna(dm,
        u"SELECT DISTINCT GRUPO, NOME FROM TABGRUPO WHERE VALIDO = 'S'"_s
            + infra::databaseFilter(dm, QString(), u"AND"_s));
}

// Gives no value both for a code that is not an integer, in which case no query is sent, and for a
// code without a row. The caller can thus tell an unknown entity from one that was found.
std::optional<QString> nomeEntidade(core::Tdm &dm, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    const platform::db::Rows r = dm.Conexao.select(
        u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"_s + infra::databaseFilter(dm, QString(), u"AND"_s),
        { { u"EMPRESA"_s, n } });
    return r.empty() ? std::nullopt : std::optional<QString>(r.front().at(0).toString());
}

// Works like nomeEntidade, but returns the short name of the fund. The code is converted to an
// integer just as montaFiltroDespesa does for its fund condition.
std::optional<QString> nomeFundo(core::Tdm &dm, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    const platform::db::Rows r = dm.Conexao.select(
        u"SELECT NOMEABREVIADO FROM CADFUNDO WHERE FUNDO = :FUNDO"_s + infra::databaseFilter(dm, QString(), u"AND"_s),
        { { u"FUNDO"_s, n } });
    return r.empty() ? std::nullopt : std::optional<QString>(r.front().at(0).toString());
}

// Read as a 64-bit number, so longer codes fit. If the text is not a number, the && ends the test
// and the database is not asked.
bool existeFonro(core::Tdm &dm, const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok
        && !dm.Conexao
                .select(u"SELECT 1 FROM FONRO WHERE FONRO = :FONRO"_s + infra::databaseFilter(dm, QString(), u"AND"_s),
                    { { u"FONRO"_s, n } })
                .empty();
}

} // namespace reports::analysis
