/*
 * Builds the rows of the Deliberation 277 annex list for a year and prepares the template files
 * that some of them name. A row carries either a template file or a screen, which telaDe finds by
 * caption in a launcher index that is built once and only read afterwards. linhasAnexos277 runs
 * five section builders over one list, in model order, and three of them change their rows from
 * 2025 on. The functions in modelos work per entity: preparaCopia puts a copy of the template in
 * the entity's folder, and preencheModelo19 then fills in names on such a copy, so the copy has to
 * come first. gravaListaXML exports a finished list as XML.
 */
#include "anexos277.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "platform/data/clientdataset.h"
#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"
#include "platform/os/pathlookup.h"
#include "platform/sheet/templateworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace reports::d277 {

namespace {

// Common base of the rows that name a template file. The screen, module and layout fields are left
// at their defaults, since these rows are handled through acao and arquivo.
LinhaAnexo277 modelo(const QString &caption, const QString &descricao, AcaoAnexo277 acao, const QString &arquivo)
{
    LinhaAnexo277 l;
    l.MODELO = caption;
    l.DESCRICAO = descricao;
    l.acao = acao;
    l.arquivo = arquivo;
    // Only the ModeloWord action gets the document icon here. A word-processor file under another
    // action would show as a spreadsheet, which is why documentoPadrao replaces the icon
    // afterwards.
    l.imagem = acao == AcaoAnexo277::ModeloWord ? ImagemDocumento : ImagemPlanilha;
    return l;
}

LinhaAnexo277 planilha(const QString &caption, const QString &descricao, const QString &arquivo)
{
    return modelo(caption, descricao, AcaoAnexo277::ModeloPadrao, arquivo);
}

LinhaAnexo277 documento(const QString &caption, const QString &descricao, const QString &arquivo)
{
    return modelo(caption, descricao, AcaoAnexo277::ModeloWord, arquivo);
}

// A document of the word processor opened with its associated application.
LinhaAnexo277 documentoPadrao(const QString &caption, const QString &descricao, const QString &arquivo)
{
    // Going through planilha keeps the ModeloPadrao action. Calling documento instead would give
    // the same icon but the ModeloWord action, so the two helpers are not interchangeable.
    LinhaAnexo277 l = planilha(caption, descricao, arquivo);
    l.imagem = ImagemDocumento;
    return l;
}

// Row that leads to a screen instead of a file: acao, arquivo and imagem keep the defaults of
// LinhaAnexo277. The last three arguments may be omitted and then stay empty, as for MODELO 27 and
// MODELO 39, which name no layout.
LinhaAnexo277 relatorio(const QString &caption, const QString &descricao, const QString &tela, const QString &modulo,
    bool aguarde, const QString &chave = {}, const QString &componente = {}, const QString &quadro = {})
{
    LinhaAnexo277 l;
    l.MODELO = caption;
    l.DESCRICAO = descricao;
    l.tela = tela;
    l.modulo = modulo;
    l.aguarde = aguarde;
    // Fixed for the rows built here; a model that belongs to another value must overwrite Delib
    // after the call, as MODELO 39 does.
    l.Delib = QStringLiteral("277_2018");
    l.chaveLayout = chave;
    l.relatorioLayout = componente;
    l.TIPO_QUADRO = quadro;
    return l;
}

} // namespace

// Tells whether the row's action is one of the two that involve signatures. Rows from planilha,
// documento and documentoPadrao answer false; of the template rows built here, MODELO 19 is the
// one with ModeloExcelAssinado.
bool LinhaAnexo277::linhaAssinatura() const
{
    return acao == AcaoAnexo277::Modelo || acao == AcaoAnexo277::ModeloExcelAssinado;
}

namespace {

// Takes plain literals so that the index below stays readable. An empty form name is allowed and
// marks an entry that gives only a data module, as for MODELO 16.
infra::LauncherEntry entrada(const char *caption, const char *form, const char *dataModule)
{
    return { QString::fromUtf8(caption), QString::fromUtf8(form), QString::fromUtf8(dataModule) };
}

// The screen of the index's entry for the caption.
QString telaDe(const QString &caption)
{
    // The caption must match exactly, including case and blanks, and the first match wins. A
    // linear scan is enough for an index this short.
    for (const infra::LauncherEntry &modelo : launcherIndex277()) {
        if (modelo.caption == caption)
            return modelo.screen();
    }
    // An unknown caption gives an empty screen name without any message, so a new relatorio row
    // needs its index entry under the same caption.
    return {};
}

} // namespace

// Maps a caption to its form and data module. The numbers in the class names often differ from the
// model number, for example MODELO 21 opens TFrmModelo25_D277, so entries must be looked up by
// caption and never derived from the number.
const QList<infra::LauncherEntry> &launcherIndex277()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const QList<infra::LauncherEntry> index {
        entrada("MODELO 2", "TFrmModelo2_D277", "TdmModelo2_D277"),
        entrada("MODELO 16", "", "TdmModelo20_D277"),
        entrada("MODELO 21", "TFrmModelo25_D277", "TdmModelo25_D277"),
        entrada("MODELO 23", "TFrmModelo26_D277", "TdmModelo26_D277"),
        entrada("MODELO 24", "TFrmModelo27_D277", "TdmModelo27_D277"),
        entrada("MODELO 26", "TFrmModelo29_D277", "TdmModelo29_D277"),
        entrada("MODELO 27", "TFrmModelo30_D277", "TdmModelo30_D277"),
        entrada("MODELO 28", "", "TdmModelo31_D277"),
        entrada("MODELO 30", "", "TdmModelo33_D277"),
        entrada("MODELO 30 - QUADRO I", "", "TdmModelo33_QI_D277"),
        entrada("MODELO 30 - QUADRO IV", "", "TdmModelo33_QIV_D277"),
        entrada("MODELO 33", "", "TdmModelo35_D277"),
        entrada("MODELO 33 - QUADRO I", "", "TdmModelo35_QI_D277"),
        entrada("MODELO 33 - QUADRO IV", "", "TdmModelo35_QIV_D277"),
        entrada("MODELO 39", "TFrmModeloCancRestos_D277", "TDmModeloCancRestos_D277"),
        // "Outros Relatórios", the Deliberation-200 annexes.
        entrada("ANEXO IX", "TFAnexo_IX", "TdmD200_AnexoIX"),
        entrada("Quadro", "TFAnexo_Pagamentos", "TdmD200_Quadro"),
        entrada("Quadro A", "TFRelD200_QuadroA", "TdmD200_QuadroA"),
    };
    return index;
}

namespace {

// The responsible person, the financial availabilities, the declarations and the management reports (1 to 6).
void responsavelEDeclaracoes(QList<LinhaAnexo277> &l, bool l2025)
{
    const QString contas = QStringLiteral("CONTAS");
    // The three MODELO 2 rows share this one screen, because the index has no entries for their
    // quadros. TIPO_QUADRO (Q0, Q1, Q2) and the layout key tell them apart.
    const QString m2 = telaDe(QStringLiteral("MODELO 2"));
    l << planilha(
        QStringLiteral("MODELO 1"), QStringLiteral("CADASTRO DO RESPONSÁVEL"), QStringLiteral("MODELO01_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 2"), QStringLiteral("QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS"), m2,
        contas, true, QStringLiteral("dmModelo2_D277_Q0"), QStringLiteral("Relatorio"), QStringLiteral("Q0"));
    l << relatorio(QStringLiteral("MODELO 2 - QUADRO I"), QStringLiteral("DÉBITOS"), m2, contas, true,
        QStringLiteral("dmModelo2_D277_Q1"), QStringLiteral("RelQuadroI_2018"), QStringLiteral("Q1"));
    l << relatorio(QStringLiteral("MODELO 2 - QUADRO II"), QStringLiteral("CRÉDITOS"), m2, contas, true,
        QStringLiteral("dmModelo2_D277_Q2"), QStringLiteral("RelQuadroII_2018"), QStringLiteral("Q2"));
    // Only 3 A and 3 B have a 2025 template, which also changes the extension from doc to docx. 3
    // C, 3 D and 3 E use the 2019 file in every year.
    l << documento(QStringLiteral("MODELO 3 A"), QStringLiteral("CÂMARA MUNICIPAL"),
        l2025 ? QStringLiteral("MODELO03A_2025.docx") : QStringLiteral("MODELO03A_2019.doc"));
    l << documento(QStringLiteral("MODELO 3 B"), QStringLiteral("RPPS"),
        l2025 ? QStringLiteral("MODELO03B_2025.docx") : QStringLiteral("MODELO03B_2019.doc"));
    l << documento(
        QStringLiteral("MODELO 3 C"), QStringLiteral("CONSÓRCIOS PÚBLICOS"), QStringLiteral("MODELO03C_2019.doc"));
    l << documento(QStringLiteral("MODELO 3 D"),
        QStringLiteral("FUNDAÇÕES, AUTARQUIAS E FUNDOS ESPECIAIS E EMPRESA DEPENDENTE E SOCIEDADE DE ECONOMIA MISTA"),
        QStringLiteral("MODELO03D_2019.doc"));
    l << documento(QStringLiteral("MODELO 3 E"), QStringLiteral("EMPRESAS ESTATAIS NÃO DEPENDENTES"),
        QStringLiteral("MODELO03E_2019.doc"));
    // From 2025 only the description changes; the template stays the same, so a copy made for an
    // earlier year is still the one found.
    l << planilha(QStringLiteral("MODELO 4"),
        l2025 ? QStringLiteral("RELATÓRIO DE CONFORMIDADE CONTÁBIL")
              : QStringLiteral("DECLARAÇÃO DO RESPONSÁVEL PELO SETOR CONTÁBIL"),
        QStringLiteral("MODELO04_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 5"),
        QStringLiteral("DEMONSTRATIVO DO PAGAMENTO DA REMUNERAÇÃO DOS VEREADORES"),
        QStringLiteral("MODELO05_2019.xls"));
    // From 2025 the single management report becomes four rows, one per kind of entity, each with
    // its own template. The caption MODELO 6 without a letter then no longer exists, so code that
    // looks rows up by caption must allow for both forms.
    if (l2025) {
        l << documentoPadrao(
            QStringLiteral("MODELO 6 A"), QStringLiteral("CÂMARAS MUNICIPAIS"), QStringLiteral("MODELO06A_2025.docx"));
        l << documentoPadrao(
            QStringLiteral("MODELO 6 B"), QStringLiteral("UNIDADE RPPS"), QStringLiteral("MODELO06B_2025.docx"));
        l << documentoPadrao(
            QStringLiteral("MODELO 6 C"), QStringLiteral("CONSÓRCIO PÚBLICO"), QStringLiteral("MODELO06C_2025.docx"));
        l << documentoPadrao(QStringLiteral("MODELO 6 D"),
            QStringLiteral("UNIDADE FUNDOS, AUTARQUIAS E FUNDAÇÕES CONTEÚDO MÍNIMO"),
            QStringLiteral("MODELO06D_2025.docx"));
    } else {
        l << documentoPadrao(QStringLiteral("MODELO 6"), QStringLiteral("RELATÓRIO ANUAL DE GESTÃO"),
            QStringLiteral("MODELO06_2019.doc"));
    }
}

// The responsibilities not settled, the RPPS statements and the consortium's apportionment (7 to 15).
void responsabilidadesERpps(QList<LinhaAnexo277> &l, bool l2025)
{
    l << planilha(QStringLiteral("MODELO 7"), QStringLiteral("DEMONSTRATIVO DAS RESPONSABILIDADES NÃO REGULARIZADAS"),
        QStringLiteral("MODELO07_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 8"), QStringLiteral("RELAÇÃO DAS UNIDADES GESTORAS CONTRIBUINTES DO RPPS"),
        QStringLiteral("MODELO08_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 9"),
        QStringLiteral("DEMONSTRATIVO DAS TRANSFERÊNCIAS RECEBIDAS PARA COBERTURA DE DÉFICIT ATUARIAL - CONSOLIDADO "
                       "(PODER EXECUTIVO E LEGISLATIVO)"),
        QStringLiteral("MODELO09_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 10"),
        QStringLiteral("DEMONSTRATIVO DAS TRANSFERÊNCIAS RECEBIDAS PARA COBERTURA DE DÉFICIT FINANCEIRO - CONSOLIDADO "
                       "(PODER EXECUTIVO E LEGISLATIVO)"),
        QStringLiteral("MODELO10_2019.xlsx"));
    // The resolution number is the only part that depends on the year; it is appended to the fixed
    // text, which therefore has to end in a blank.
    l << planilha(QStringLiteral("MODELO 11"),
        QStringLiteral("DEMONSTRATIVO DOS INVESTIMENTOS MANTIDOS PELO RPPS DE ACORDO COM AS NORMAS DEFINIDAS PELA "
                       "RESOLUÇÃO CMN Nº ")
            + (l2025 ? QStringLiteral("4.963/2021") : QStringLiteral("3.992/2010")),
        QStringLiteral("MODELO11_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 12"),
        QStringLiteral("DEMONSTRATIVO DA BASE DE CÁLCULO PARA FINS DE TAXA DE ADMINISTRAÇÃO DO RPPS"),
        QStringLiteral("MODELO12_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 13"),
        QStringLiteral("DEMONSTRATIVO DO LIMITE DE DESPESAS ADMINISTRATIVAS DO RPPS"),
        QStringLiteral("MODELO13_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 14 "),
        QStringLiteral("DEMONSTRATIVO DOS MONTANTES RECEBIDOS E PAGOS A TÍTULO DE COMPENSAÇÃO FINANCEIRA DO RPPS"),
        QStringLiteral("MODELO14_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 15"),
        QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA DESPESA POR GRUPO DE NATUREZA DA DESPESA E FUNÇÃO E SUBFUNÇÃO NAS "
                       "PROPORÇÕES DEFINIDAS PELO CONTRATO DE RATEIO"),
        QStringLiteral("MODELO15_2019.xlsx"));
}

// Transfers received, the transfer of responsibility terms, the bank reconciliation and the assets (16 to 28).
void transferenciasEBens(QList<LinhaAnexo277> &l)
{
    const QString contas = QStringLiteral("CONTAS");
    const QString patrimonio = QStringLiteral("PATRIMONIO");
    // Looked up once for the main row and its two quadros, which share the screen in the same way
    // as the MODELO 2 rows.
    const QString m21 = telaDe(QStringLiteral("MODELO 21"));
    l << relatorio(QStringLiteral("MODELO 16"),
        QStringLiteral("RELAÇÃO DOS AUXÍLIOS, SUBVENÇÕES E CONTRIBUIÇÕES RECEBIDAS"),
        telaDe(QStringLiteral("MODELO 16")), QString(), true, QStringLiteral("dmModelo20_D277"),
        QStringLiteral("Relatorio"));
    l << planilha(
        QStringLiteral("MODELO 17"), QStringLiteral("CADASTRO DE RESPONSÁVEL"), QStringLiteral("MODELO17_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 18"),
        QStringLiteral("TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE - TESOURARIA"),
        QStringLiteral("MODELO18_2019.xlsx"));
    // Calls modelo directly because planilha would set ModeloPadrao, and linhaAssinatura would
    // then answer false for this row. Its cells are the ones preencheModelo19 fills, so the
    // template's layout and that function must change together.
    l << modelo(QStringLiteral("MODELO 19"),
        QStringLiteral("TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE - BENS PATRIMONIAIS"),
        AcaoAnexo277::ModeloExcelAssinado, QStringLiteral("MODELO19_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 20"),
        QStringLiteral("TERMO DE TRANSFERÊNCIA DE RESPONSABILIDADE - ALMOXARIFADO"),
        QStringLiteral("MODELO20_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 21"), QStringLiteral("CONCILIAÇÃO BANCÁRIA"), m21, contas, true,
        QStringLiteral("dmModelo21_D277_Q0"), QStringLiteral("relatorioNovo"), QStringLiteral("Q0"));
    l << relatorio(QStringLiteral("MODELO 21 - QUADRO I"), QStringLiteral("DÉBITOS"), m21, contas, true,
        QStringLiteral("dmModelo21_D277_Q1"), QStringLiteral("RelQuadroI"), QStringLiteral("Q1"));
    l << relatorio(QStringLiteral("MODELO 21 - QUADRO II"), QStringLiteral("CRÉDITOS"), m21, contas, true,
        QStringLiteral("dmModelo21_D277_Q2"), QStringLiteral("RelQuadroII"), QStringLiteral("Q2"));
    l << relatorio(QStringLiteral("MODELO 23"), QStringLiteral("ARROLAMENTO DE BENS MÓVEIS"),
        telaDe(QStringLiteral("MODELO 23")), patrimonio, true, QStringLiteral("dmModelo23_D277"),
        QStringLiteral("Relatorio2"));
    l << relatorio(QStringLiteral("MODELO 24"), QStringLiteral("ARROLAMENTO DE BENS IMÓVEIS"),
        telaDe(QStringLiteral("MODELO 24")), patrimonio, false, QStringLiteral("dmModelo24_D277"),
        QStringLiteral("Relatorio2"));
    l << planilha(QStringLiteral("MODELO 25"), QStringLiteral("DEMONSTRATIVO DE IMÓVEIS NÃO INVENTARIADOS"),
        QStringLiteral("MODELO25_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 26"),
        QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS PATRIMONIAIS NO EXERCÍCIO"),
        telaDe(QStringLiteral("MODELO 26")), patrimonio, true, QStringLiteral("dmModelo26_D277"),
        QStringLiteral("RelatorioResumo"));
    // The module argument carries two names joined by a bar, unlike the single name of the
    // neighbouring rows. No layout key or component is given, so those fields stay empty.
    l << relatorio(QStringLiteral("MODELO 27"),
        QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO"),
        telaDe(QStringLiteral("MODELO 27")), QStringLiteral("PATRIMONIO|DARIDOR"), false);
    l << relatorio(QStringLiteral("MODELO 28"), QStringLiteral("TERMO DE BAIXA DEFINITIVA DE BENS PATRIMONIAIS"),
        telaDe(QStringLiteral("MODELO 28")), patrimonio, true, QStringLiteral("dmModelo28_D277"),
        QStringLiteral("Relatorio"));
}

// The partnerships: collaboration and promotion terms, and agreements (29 to 33).
void parcerias(QList<LinhaAnexo277> &l)
{
    const QString m30 = QStringLiteral("DEMONSTRATIVO INTEGRAL DAS RECEITAS E DESPESAS - AUXÍLIOS E SUBVENÇÕES "
                                       "CONCEDIDAS ATRAVÉS DE TERMO DE COLABORAÇÃO/FOMENTO");
    const QString m33 = QStringLiteral("DEMONSTRATIVO INTEGRAL DAS RECEITAS E DESPESAS - TERMO DE CONVÊNIO");
    l << planilha(QStringLiteral("MODELO 29"),
        QStringLiteral("CADASTRO DO RESPONSÁVEL - AUXÍLIOS E SUBVENÇÕES CONCEDIDAS ATRAVÉS DE TERMO DE "
                       "COLABORAÇÃO/FOMENTO"),
        QStringLiteral("MODELO29_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 30"), m30, telaDe(QStringLiteral("MODELO 30")), QString(), true,
        QStringLiteral("dmModelo30_D277"), QStringLiteral("Relatorio"));
    l << relatorio(QStringLiteral("MODELO 30 - QUADRO I"), m30, telaDe(QStringLiteral("MODELO 30 - QUADRO I")),
        QString(), true, QStringLiteral("dmModelo30_D277_QI"), QStringLiteral("Relatorio"));
    // Quadros II and III are spreadsheets to fill in, so they have a template file and no index
    // entry. The same split applies to MODELO 33.
    l << planilha(QStringLiteral("MODELO 30 - QUADRO II"), m30, QStringLiteral("MODELO30_Q2_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 30 - QUADRO III"), m30, QStringLiteral("MODELO30_Q3_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 30 - QUADRO IV"), m30, telaDe(QStringLiteral("MODELO 30 - QUADRO IV")),
        QString(), true, QStringLiteral("dmModelo30_D277_QIV"), QStringLiteral("Relatorio"));
    l << planilha(QStringLiteral("MODELO 32"), QStringLiteral("CADASTRO DO RESPONSÁVEL - TERMO DE CONVÊNIO"),
        QStringLiteral("MODELO32_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 33"), m33, telaDe(QStringLiteral("MODELO 33")), QString(), true,
        QStringLiteral("dmModelo33_D277"), QStringLiteral("Relatorio"));
    l << relatorio(QStringLiteral("MODELO 33 - QUADRO I"), m33, telaDe(QStringLiteral("MODELO 33 - QUADRO I")),
        QString(), true, QStringLiteral("dmModelo33_D277_QI"), QStringLiteral("Relatorio"));
    l << planilha(QStringLiteral("MODELO 33 - QUADRO II"), m33, QStringLiteral("MODELO33_Q2_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 33 - QUADRO III"), m33, QStringLiteral("MODELO33_Q3_2019.xlsx"));
    l << relatorio(QStringLiteral("MODELO 33 - QUADRO IV"), m33, telaDe(QStringLiteral("MODELO 33 - QUADRO IV")),
        QString(), true, QStringLiteral("dmModelo33_D277_QIV"), QStringLiteral("Relatorio"));
}

// The contributions to the pension schemes, the cancelled restos and the models of 2025 (34 to 42).
void contribuicoesERestos(QList<LinhaAnexo277> &l, bool l2025)
{
    const QString contas = QStringLiteral("CONTAS");
    l << planilha(QStringLiteral("MODELO 34"),
        QStringLiteral("DEMONSTRATIVO DAS CONTRIBUIÇÕES REGULARES (SERVIDORES E PATRONAL) DEVIDAS E EFETIVAMENTE "
                       "ARRECADADAS PELO RPPS - CONSOLIDADO"),
        QStringLiteral("MODELO34_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 35"),
        QStringLiteral("DEMONSTRATIVO DAS CONTRIBUIÇÕES SUPLEMENTARES DEVIDAS E EFETIVAMENTE ARRECADADAS PELO RPPS - "
                       "CONSOLIDADO"),
        QStringLiteral("MODELO35_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 36"),
        QStringLiteral("DEMONSTRATIVO DAS CONTRIBUIÇÕES REGULARES (SERVIDORES E PATRONAL) DEVIDAS E EFETIVAMENTE "
                       "REPASSADAS AO RPPS NO EXERCÍCIO"),
        QStringLiteral("MODELO36_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 37"),
        QStringLiteral("DEMONSTRATIVO DAS CONTRIBUIÇÕES SUPLEMENTARES DEVIDAS E EFETIVAMENTE REPASSADAS DOS SEGURADOS "
                       "AO RPPS NO EXERCÍCIO"),
        QStringLiteral("MODELO37_2019.xlsx"));
    l << planilha(QStringLiteral("MODELO 38"),
        QStringLiteral("DEMONSTRATIVO DAS CONTRIBUIÇÕES (SERVIDORES E PATRONAL) DEVIDAS E EFETIVAMENTE REPASSADAS AO "
                       "RGPS NO EXERCÍCIO"),
        QStringLiteral("MODELO38_2019.xlsx"));
    // Held in a variable because Delib has to be replaced before the row enters the list; the
    // operator stores a copy, so a change made to m39 after it would not reach the list.
    LinhaAnexo277 m39 = relatorio(QStringLiteral("MODELO 39"),
        QStringLiteral("RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS CANCELADOS NO EXERCÍCIO"),
        telaDe(QStringLiteral("MODELO 39")), contas, false);
    m39.Delib = QStringLiteral("277_2023");
    l << m39;
    // These models exist only from 2025 on; for earlier years the list ends with MODELO 39.
    if (l2025) {
        l << planilha(QStringLiteral("MODELO 40"),
            QStringLiteral("DEMONSTRATIVO DOS APORTES PERIÓDICOS RECEBIDOS PARA A COBERTURA DO DÉFICIT ATUARIAL - "
                           "VERIFICAÇÃO DO ATENDIMENTO AO ARTIGO 55, § 8º, INCISO III, DA PORTARIA MTP N.º 1.467/2022"),
            QStringLiteral("MODELO40_2025.xlsx"));
        l << documento(QStringLiteral("MODELO 41"), QString(), QStringLiteral("MODELO41_2025.docx"));
        l << planilha(QStringLiteral("MODELO 42"),
            QStringLiteral("ANÁLISE DAS DETERMINAÇÕES E APONTAMENTOS DO KAVO-QZ - ÚLTIMO JULGAMENTO"),
            QStringLiteral("MODELO42_2025.xlsx"));
    }
}

} // namespace

// Builds a new list on each call, so the caller may change it freely. The order of the calls is
// the order of the rows. For 2024 the result has 53 rows; for 2025 it has 59, three more from the
// split of MODELO 6 and three from MODELO 40 to 42.
QList<LinhaAnexo277> linhasAnexos277(int ano)
{
    const bool l2025 = ano >= 2025;
    QList<LinhaAnexo277> l;
    responsavelEDeclaracoes(l, l2025);
    responsabilidadesERpps(l, l2025);
    transferenciasEBens(l);
    parcerias(l);
    contribuicoesERestos(l, l2025);
    return l;
}

// The captions here must equal those of the last three index entries, since telaDe finds the
// screens by them. Only caption, description and screen are set: Delib, the module and the layout
// fields keep their defaults, unlike in the rows made by relatorio.
QList<LinhaAnexo277> linhasOutros277()
{
    QList<LinhaAnexo277> l;
    for (const auto &[caption, descricao] :
        { std::pair { QStringLiteral("ANEXO IX"), QStringLiteral("Relação de Pagamentos Realizados") },
            std::pair { QStringLiteral("Quadro"), QStringLiteral("Relação de Pagamentos Realizados da Educação") },
            std::pair { QStringLiteral("Quadro A"), QStringLiteral("Consolidado") } }) {
        LinhaAnexo277 linha;
        linha.MODELO = caption;
        linha.DESCRICAO = descricao;
        linha.tela = telaDe(caption);
        l << linha;
    }
    return l;
}

// CIDADE is a special case read from the client record, and Entidade plays no part in it. Any
// other field name goes to Retorna_Entidade. The comparison is case-sensitive, so "Cidade" would
// take the second path.
QString retornaEntidade277(core::Tdm &dm, const QString &Campo, int Entidade)
{
    if (Campo == u"CIDADE") {
        // QrCliente belongs to the data module and is shared. Closing it first makes the open run
        // again instead of reading whatever row it was left on; it ends closed, so a caller that
        // had it open must reopen it.
        dm.QrCliente.close();
        dm.QrCliente.open();
        // The value is taken into a local string before the close, because the field can't be read
        // from the closed query.
        const QString cidade = dm.QrCliente.fieldValue(QStringLiteral("CID")).toString();
        dm.QrCliente.close();
        return cidade;
    }
    return dm.Retorna_Entidade(Campo, Entidade);
}

namespace modelos {

QString pastaModelos()
{
    // No separator is added after the base path, so it has to end in one. The result ends in a
    // slash so that callers can append a file name directly.
    return core::RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("qz/Delib_277_2019/");
}

QString pastaEntidade(int CodEmp)
{
    // The entity code is padded to two digits: 3 gives ENT03 and 12 gives ENT12, while 123 stays
    // whole. The blank before the last slash is part of the folder name, and removing it would
    // point to a different folder from the one holding existing copies.
    return core::RetornaCaminho(QStringLiteral("TD"))
        + QStringLiteral("qz/Delib_277_2019_ENT%1 /").arg(CodEmp, 2, 10, QLatin1Char('0'));
}

QString mensagemSemModelo()
{
    return QStringLiteral("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"MIRU - Auxiliares (Tabdef)\"!");
}

// The closing full stop is added here, so the reason should come without one, like the text
// preparaCopia gives for a folder in the copy's place.
QString mensagemSemCopia(const QString &copia, const QString &motivo)
{
    return QStringLiteral("Não foi possível copiar o modelo para a pasta da entidade: ") + copia
        + QStringLiteral("\r\rMotivo: ") + motivo + u'.';
}

QString mensagemNaoAberta(const QString &copia)
{
    return QStringLiteral("A cópia do modelo da entidade está em: %1\r\rNão foi possível abri-la: nenhum programa "
                          "está associado a este tipo de arquivo.")
        .arg(copia);
}

// Returns Pronta with the path in copia, whether the copy was just made or already there. On
// SemModelo neither copia nor motivo is touched. On SemCopia copia is already set, so the message
// can name it, and motivo holds the reason; motivo may be null when the caller doesn't want it.
Preparo preparaCopia(const QString &arquivo, int CodEmp, QString &copia, QString *motivo)
{
    const QString modelo = platform::os::resolveExistingPath(pastaModelos() + arquivo);
    // Checked before the copy, so a missing template gives SemModelo even when the entity already
    // has its own copy.
    if (!QFileInfo(modelo).isFile())
        return Preparo::SemModelo;
    const QString pasta = platform::os::resolveExistingPath(pastaEntidade(CodEmp));
    // A folder that cannot be made is told by the write below, with the system's reason.
    QDir().mkpath(pasta);
    copia = platform::os::resolveExistingPath(pasta + arquivo);
    if (QFileInfo::exists(copia)) { // never over an existing copy
        // An existing file is returned as it stands, which keeps what the user typed into it; a
        // newer template therefore doesn't reach entities that already have a copy. A folder of
        // the same name also passes the exists test, hence this second check.
        if (QFileInfo(copia).isFile())
            return Preparo::Pronta;
        if (motivo)
            *motivo = QStringLiteral("há uma pasta com o nome da cópia");
        return Preparo::SemCopia;
    }
    QFile origem(modelo);
    // Two kinds of failure meet here: opening the template reports through its return value, while
    // writing the copy throws FileWriteError. Both become SemCopia; other exceptions pass on to
    // the caller.
    try {
        if (!origem.open(QIODevice::ReadOnly)) {
            if (motivo)
                *motivo = platform::os::fileErrorText(origem);
            return Preparo::SemCopia;
        }
        platform::os::writeAtomically(copia, origem.readAll());
    } catch (const platform::os::FileWriteError &error) {
        if (motivo)
            *motivo = error.reason();
        return Preparo::SemCopia;
    }
    return Preparo::Pronta;
}

// Writes the signatories into the first sheet of the copy. Each one takes two rows, the name and
// below it the registration number, so the three positions fill rows 35 and 36, 37 and 38, and 40
// and 41. The row numbers follow the template's layout.
void preencheModelo19(const QString &copia, const std::optional<infra::DefinicaoAssinatura> &definicao)
{
    platform::sheet::TemplateWorkbook planilha(copia, platform::sheet::TemplateWorkbook::Sheet::First);
    if (definicao) {
        // Position, role it must have, first row.
        for (const auto &[posicao, papel, linha] :
            { std::tuple { 0, 6, 35 }, std::tuple { 1, 6, 37 }, std::tuple { 2, 2, 40 } }) {
            const infra::PosicaoAssinatura &p = (*definicao)[posicao];
            // A position counts only when it is switched on and has the expected role; otherwise
            // its two cells keep what the copy already contains. For example, position 2 with role
            // 6 is skipped, because that place needs role 2.
            if (!p.FAZ || p.TIPO != papel)
                continue;
            planilha.setValue(linha, 1, platform::sheet::CellValue::text(QStringLiteral("Nome: ") + p.NOME));
            planilha.setValue(
                linha + 1, 1, platform::sheet::CellValue::text(QStringLiteral("Matrícula: ") + p.MATRICULA));
        }
    }
    // Runs even without a definition or when every position was skipped, so the copy is saved in
    // any case.
    planilha.save();
}

} // namespace modelos

// Exports caption, description and icon letter of each row through an in-memory dataset. A failed
// write throws FileWriteError, which is not caught here, so the caller has to handle it.
void gravaListaXML(const QList<LinhaAnexo277> &linhas, const QString &arquivo)
{
    platform::data::ClientDataSet cdsXML(QStringLiteral("cdsXML"));
    const auto campo = [](const QString &nome, int tamanho) {
        platform::data::FieldDef d;
        d.name = nome;
        d.type = platform::data::FieldType::String;
        d.size = tamanho;
        return d;
    };
    // The fields must be defined before createDataset, and their order is the order of the values
    // passed to appendRecord below. The sizes are the declared lengths of the texts, which new
    // captions and descriptions should respect.
    cdsXML.fieldDefs() = { campo(QStringLiteral("MODELO"), 150), campo(QStringLiteral("DESCRICAO"), 350),
        campo(QStringLiteral("ICONE"), 1) };
    cdsXML.createDataset();
    for (const LinhaAnexo277 &linha : linhas) {
        // The letter follows the icon and not the action: MODELO 1 gives E, MODELO 3 A gives W,
        // and MODELO 6 also gives W although its action is ModeloPadrao. A row with neither icon
        // gives N.
        const QString icone = linha.imagem == ImagemDocumento ? QStringLiteral("W")
            : linha.imagem == ImagemPlanilha                  ? QStringLiteral("E")
                                                              : QStringLiteral("N");
        cdsXML.appendRecord({ linha.MODELO, linha.DESCRICAO, icone });
    }
    platform::os::writeAtomically(arquivo, cdsXML.saveToXml());
}

} // namespace reports::d277
