/*
 * Prints the three quadros of Modelo 5: bank balances per account, then the pending debits and the
 * pending credits. TipoQuadro selects one through indiceQuadro(), and that index picks the
 * component names, the report and, in abreDados(), the dataset. Each public print method ends in
 * imprime(), which stores the choices in members before the base class starts the print, because
 * the SQL builders and the binding read them from there. restricoes() writes parameter names that
 * abreComParametros() must bind under the same conditions. Component names in the static layouts
 * have to match those that abreDados() and the CaptionGrupo hook fill in.
 */
#include "udmmodelodispfinanceiras_d285_2023.h"

#include "balancetes285.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;
using namespace balancetes;

using platform::data::FieldType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;

namespace {

// What differs between the three quadros' layouts: labels, memos, regions and the block, by quadro 0, 1, 2.
struct NomesQuadro
{
    // The three layouts come from shared builders, so what must be named apart is collected here.
    // ano also serves as a suffix that keeps the fixed labels of a quadro distinct.
    QString entidade, endereco, cnpj, ano, entidade1, cidade1;
    QString memo, memoBloco, bloco, regiao, dataFinal, grupo;
};

// The position is the result of indiceQuadro(). Quadro 0 leaves regiao empty, so its regions carry
// no number, and grupo empty, because it has no group by period.
const NomesQuadro nomes[3] = {
    { QStringLiteral("ppEntidade"), QStringLiteral("ppEndereco"), QStringLiteral("ppCNPJ"), QStringLiteral("ppANO"),
        QStringLiteral("ppEntidade1"), QStringLiteral("ppCidade1"), QStringLiteral("ppMemo1"),
        QStringLiteral("ppMemo6"), QStringLiteral("ppRgAssinaturas"), {}, QStringLiteral("DtFinal"), {} },
    { QStringLiteral("ppEntidade6"), QStringLiteral("ppEndereco6"), QStringLiteral("ppCNPJ6"), QStringLiteral("ppAno6"),
        QStringLiteral("ppEntidade7"), QStringLiteral("ppCidade7"), QStringLiteral("ppMemo4"),
        QStringLiteral("ppMemo7"), QStringLiteral("ppRgAssinaturasQI"), QStringLiteral("5"),
        QStringLiteral("PPDTFINAL5"), QStringLiteral("LblGrupo3") },
    { QStringLiteral("ppEntidade8"), QStringLiteral("ppEndereco8"), QStringLiteral("ppCNPJ8"), QStringLiteral("ppAno8"),
        QStringLiteral("ppEntidade9"), QStringLiteral("ppCidade9"), QStringLiteral("ppMemo5"),
        QStringLiteral("ppMemo8"), QStringLiteral("ppRgAssinaturasQII"), QStringLiteral("6"),
        QStringLiteral("ppDtFinal6"), QStringLiteral("LblGrupo4") },
};

// The carriage return starts a new line within the memo.
const QString nota
    = QStringLiteral("Este demonstrativo apresenta o saldo da conta bancária, portanto na data da "
                     "emissão será exibido o valor de acordo com a Classificação MIRU indicada na conta,")
    + u'\r' + QStringLiteral("com o somatório dos detalhamentos independente da fonte de recursos.");

const QString tituloQuadro0 = QStringLiteral("MODELO 5 - QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS");
const QString tituloQuadroI = QStringLiteral("MODELO 5 - QUADRO I - DÉBITOS");
const QString tituloQuadroII = QStringLiteral("MODELO 5 - QUADRO II - CRÉDITOS");

// Everything other than "Q1" and "Q2", an empty text included, means quadro 0.
int indiceQuadro(const QString &tipo)
{
    return tipo == u"Q1" ? 1 : tipo == u"Q2" ? 2 : 0;
}

Component memo(const QString &nome, const QString &texto, const QRectF &rect)
{
    Component c = layout::rotulo(nome, texto, rect);
    c.type = ComponentType::Memo;
    c.wordWrap = true;
    return c;
}

// The header of the three quadros: logo, entity, exercise, title, entity again and its city.
QList<Component> cabecalho(const NomesQuadro &n, const QString &titulo, double largura)
{
    using namespace layout;
    // Starts from the standard header and takes out its entity, address, CNPJ, period and title
    // labels; the quadro's own set is added after that, while the remaining standard components
    // stay.
    QList<Component> h = cabecalhoPadrao(largura);
    h.removeIf([](const Component &c) {
        return c.name == u"ppEntidade2" || c.name == u"ppEndereco2" || c.name == u"ppCNPJ2" || c.name == u"LReferencia1"
            || c.name == u"lblTit";
    });
    h << rotulo(n.entidade, {}, { 24, 0, largura - 70, 5 }, 11, true)
      << rotulo(n.endereco, {}, { 24, 6, largura - 70, 4 }) << rotulo(n.cnpj, {}, { 24, 11, largura - 70, 4 })
      << rotulo(QStringLiteral("lblExercicio") + n.ano, QStringLiteral("Exercício:"), { 24, 16, 18, 4 }, 8, true)
      << rotulo(n.ano, {}, { 42, 16, 20, 4 })
      << rotulo(QStringLiteral("lblTitulo") + n.ano, titulo, { 0, 22, largura, 5 }, 10, true,
             Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblEnt") + n.ano, QStringLiteral("Entidade:"), { 0, 28, 16, 4 }, 8, true)
      << rotulo(n.entidade1, {}, { 16, 28, largura / 2 - 16, 4 })
      << rotulo(QStringLiteral("lblMun") + n.ano, QStringLiteral("Município:"), { largura / 2, 28, 18, 4 }, 8, true)
      << rotulo(n.cidade1, {}, { largura / 2 + 18, 28, largura / 2 - 18, 4 });
    return h;
}

// The declaration memo, the date, the note, the centre and right signatures and the block of the treasurer and
// the accountant, from `topo` down; returns the height.
double rodape(QList<Component> &r, const NomesQuadro &n, double topo, double largura)
{
    using namespace layout;
    r << memo(n.memo, {}, { 0, topo, largura, 8 })
      << rotulo(n.dataFinal, {}, { 0, topo + 9, largura, 4 }, 9, false, Qt::AlignHCenter | Qt::AlignTop)
      << memo(QStringLiteral("lblNota") + n.ano, nota, { 0, topo + 14, largura, 8 });
    // The standard signatures are built in a list of their own, so that only the components picked
    // in the loop reach r; the others are dropped.
    QList<Component> bloco;
    const double altura = blocoAssinaturas(bloco, topo + 23, largura);
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    for (Component &c : bloco) {
        if (c.name == u"ppRegionESQ2") {
            // The left region is kept under its new name but hidden, and abreDados() switches only
            // the centre and right ones.
            c.name = QStringLiteral("ppRegionESQ") + n.regiao;
            c.visible = false;
            r << c;
        } else if (c.name == u"ppRegionCEN2" || c.name == u"ppRegionDIR2") {
            c.name = c.name.left(11) + n.regiao;
            r << c;
        } else if (c.name == u"ppRgAssinaturas") {
            const double w = largura / 2;
            // The copy keeps the position and other properties of the standard block; its name and
            // children are replaced.
            Component fixo = c;
            fixo.name = n.bloco;
            // The children start again at 0, 0 within the block, the treasurer in the left half
            // and the accountant in the right. The last one is the block's own declaration memo,
            // which therefore shows and hides with the block.
            fixo.children = {
                rotulo(n.bloco + QStringLiteral("Tes"), QStringLiteral("Tesoureiro"), { 0, 0, w, 4 }, 8, true),
                rotulo(n.bloco + QStringLiteral("TesNome"), QStringLiteral("Nome:"), { 0, 5, 12, 4 }),
                campo(
                    n.bloco + QStringLiteral("TesNomeV"), resp, QStringLiteral("TESOUREIRONOME"), { 12, 5, w - 14, 4 }),
                rotulo(n.bloco + QStringLiteral("TesMat"), QStringLiteral("Matrícula:"), { 0, 9, 16, 4 }),
                campo(n.bloco + QStringLiteral("TesMatV"), resp, QStringLiteral("TESOUREIROMATRICULA"),
                    { 16, 9, w - 18, 4 }),
                rotulo(n.bloco + QStringLiteral("TesData"), QStringLiteral("Data:"), { 0, 13, 12, 4 }),
                campo(n.bloco + QStringLiteral("TesDataV"), lay, QStringLiteral("DATAFIM"), { 12, 13, w - 14, 4 }),
                rotulo(n.bloco + QStringLiteral("TesAss"), QStringLiteral("Assinatura:"), { 0, 17, w, 4 }),
                rotulo(n.bloco + QStringLiteral("Cont"), QStringLiteral("Responsável pelo Setor Contábil"),
                    { w, 0, w, 4 }, 8, true),
                rotulo(n.bloco + QStringLiteral("ContCrc"), QStringLiteral("CRC-QZ Nº"), { w, 5, 18, 4 }),
                campo(n.bloco + QStringLiteral("ContCrcV"), lay, QStringLiteral("CRC_CONT"), { w + 18, 5, w - 18, 4 }),
                rotulo(n.bloco + QStringLiteral("ContNome"), QStringLiteral("Nome:"), { w, 9, 12, 4 }),
                campo(n.bloco + QStringLiteral("ContNomeV"), resp, QStringLiteral("CONTADORNOME"),
                    { w + 12, 9, w - 12, 4 }),
                rotulo(n.bloco + QStringLiteral("ContMat"), QStringLiteral("Matrícula:"), { w, 13, 16, 4 }),
                campo(n.bloco + QStringLiteral("ContMatV"), resp, QStringLiteral("CONTADORMATRICULA"),
                    { w + 16, 13, w - 16, 4 }),
                rotulo(n.bloco + QStringLiteral("ContData"), QStringLiteral("Data:"), { w, 17, 12, 4 }),
                campo(n.bloco + QStringLiteral("ContDataV"), lay, QStringLiteral("DATAFIM"), { w + 12, 17, w - 12, 4 }),
                rotulo(n.bloco + QStringLiteral("ContAss"), QStringLiteral("Assinatura:"), { w, 21, w, 4 }),
                memo(n.memoBloco, {}, { 0, 25, largura, 5 }),
            };
            r << fixo;
        }
    }
    return 23 + altura;
}

} // namespace

// The base constructor registers quadro 0 first, and the two reports added below follow as numbers
// 1 and 2. relatorioAtual() indexes relatorios() by quadro, so this order must not change.
TdmModeloDispFinanceiras_D285_2023::TdmModeloDispFinanceiras_D285_2023(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModeloDispFinanceiras_D285_2023_Q0"), layoutQuadro0())
{
    Relatorio.setName(QStringLiteral("Relatorio_2023"));
    RelQuadroI_2023 = &adicionaRelatorio(
        QStringLiteral("RelQuadroI_2023"), QStringLiteral("dmModeloDispFinanceiras_D285_2023_Q1"), layoutQuadro(1));
    RelQuadroII_2023 = &adicionaRelatorio(
        QStringLiteral("RelQuadroII_2023"), QStringLiteral("dmModeloDispFinanceiras_D285_2023_Q2"), layoutQuadro(2));
    // Each quadro has its own chain of query, provider and client dataset. The providers must
    // accept command text, since abreComParametros() sets the SQL on the client dataset.
    for (auto [sql, dsp, cds] :
        { std::tuple { &SqlContas, &DspContas, &cdsContas }, std::tuple { &SqlQuadroI, &DspQuadroI, &CdsQuadroI },
            std::tuple { &SqlQuadroII, &DspQuadroII, &CdsQuadroII } }) {
        sql->setConnection(&dm.Conexao);
        dsp->setAllowCommandText(true);
        cds->setProvider(dsp);
    }
    adicionaPipeline(QStringLiteral("Contas"), cdsContas);
    adicionaPipeline(QStringLiteral("PipeQuadroI"), CdsQuadroI);
    adicionaPipeline(QStringLiteral("PipeQuadroII"), CdsQuadroII);
    rotuloTitulo.clear(); // the titles are in the layouts
    // cabecalho() removes the standard period label, so there is none to fill in.
    rotuloPeriodo.clear();
    // The group caption of the pending items: of earlier exercises or of the exercise.
    for (auto [relatorio, pipeline, rotulo] :
        { std::tuple { RelQuadroI_2023, QStringLiteral("PipeQuadroI"), QStringLiteral("LblGrupo3") },
            std::tuple { RelQuadroII_2023, QStringLiteral("PipeQuadroII"), QStringLiteral("LblGrupo4") } }) {
        // layoutQuadro() refers to this hook by the name "CaptionGrupo". The pipeline and label
        // are captured by value because the loop variables are gone by the time the report prints.
        relatorio->hooks().addBeforePrint(
            QStringLiteral("CaptionGrupo"), [pipeline, rotulo](platform::report::PrintContext &c) {
                // sqlQuadro() yields 'ANT' or 'ATU' in GRUPO; everything but 'ANT' gets the
                // caption of the current exercise.
                c.setText(rotulo,
                    c.value(pipeline, QStringLiteral("GRUPO")).toString() == u"ANT"
                        ? QStringLiteral("Anteriores ao Exercício de Referência")
                        : QStringLiteral("Relativos ao Exercício de Referência"));
            });
    }
}

QString TdmModeloDispFinanceiras_D285_2023::titulo() const
{
    switch (indiceQuadro(TipoQuadro)) {
    case 1:
        return tituloQuadroI;
    case 2:
        return tituloQuadroII;
    default:
        return tituloQuadro0;
    }
}

// The base class asks here which report to print, so TipoQuadro has to be set before the print
// starts.
TdmModelo::RelatorioModelo TdmModeloDispFinanceiras_D285_2023::relatorioAtual() const
{
    return relatorios().at(indiceQuadro(TipoQuadro));
}

// Builds the heading of quadro 0, with carriage returns between its lines. The named areas ignore
// vinculo; the default text prints its two codes, which abreDados() loads beforehand for
// AreaCessaoOnerosa.
QString TdmModeloDispFinanceiras_D285_2023::tituloArea(int area, const VinculoCessaoOnerosa &vinculo)
{
    const QString cr(u'\r');
    switch (area) {
    case AreaMDE:
        return QStringLiteral("Quadro referente à MDE") + cr + QStringLiteral("Função 12 - Educação") + cr
            + QStringLiteral("Fontes 500 e 502: Impostos e Transferências de Impostos");
    case AreaFundeb:
        return QStringLiteral("Quadro referente ao Fundeb ") + cr + QStringLiteral("Função 12 - Educação ") + cr
            + QStringLiteral("Fontes 540, 541, 542 e 543: Transferências Fundeb");
    case AreaSaude:
        return QStringLiteral("Quadro referente ao Fundo Municipal de Saúde ") + cr
            + QStringLiteral("Função 10 - Saúde ") + cr
            + QStringLiteral("Fontes 500 e 502: Impostos e Transferência de Impostos");
    case AreaEducacao12858:
        return QStringLiteral("Quadro referente aos Recursos da Lei 12.858/13 ") + cr
            + QStringLiteral("Função 12 - Educação ") + cr
            + QStringLiteral("Fontes 573: Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à "
                             "Educação - Lei nº 12.858/2013 ");
    case AreaSaude12858:
        return QStringLiteral("Quadro referente aos Recursos da Lei 12.858/13 ") + cr
            + QStringLiteral("Função 10 - Saúde ") + cr
            + QStringLiteral("Fontes 635: Royalties e Participação Especial de Petróleo e Gás Natural vinculados à "
                             "Saúde - Lei nº 12.858/2013 ");
    default:
        return QStringLiteral("Quadro referente aos Recursos da Lei 13.885/2019 ") + cr + QStringLiteral("Fonte ")
            + vinculo.VINGRUPO + u'-' + vinculo.VINCODIGO
            + QStringLiteral(": Bônus de Subscrição oriundos de contratos da Cessão Onerosa");
    }
}

void TdmModeloDispFinanceiras_D285_2023::Imprimir(
    int CodEMP, int RgParidade, const QString &DATAFim, const QString &EdConta, bool CheckTodas)
{
    imprime(QStringLiteral("Q0"), CodEMP, RgParidade, DATAFim, core::DataFinalSQL, core::DataInicialSQL, EdConta,
        CheckTodas);
}

void TdmModeloDispFinanceiras_D285_2023::IMPRIMIR_QUADROI(
    int CodEMP, int RgParidade, const QString &datafim, const QString &dataini, const QString &EdConta, bool CheckTodas)
{
    imprime(QStringLiteral("Q1"), CodEMP, RgParidade, datafim, datafim, dataini, EdConta, CheckTodas);
}

void TdmModeloDispFinanceiras_D285_2023::IMPRIMIR_QUADROII(
    int CodEMP, int RgParidade, const QString &datafim, const QString &dataini, const QString &EdConta, bool CheckTodas)
{
    imprime(QStringLiteral("Q2"), CodEMP, RgParidade, datafim, datafim, dataini, EdConta, CheckTodas);
}

// Copies the arguments and the public options into the members and parametros, chooses the labels
// of the quadro and starts the print. Nothing is queried here; abreDados() does that later from
// the stored values.
void TdmModeloDispFinanceiras_D285_2023::imprime(const QString &quadro, int CodEMP, int RgParidade,
    const QString &dataImpressa, const QString &datafim, const QString &dataini, const QString &conta, bool todas)
{
    TipoQuadro = quadro;
    EdConta = conta;
    CheckTodas = todas;
    // The SQL dates keep their dots, as sqlContas() puts the end date into the procedure call as
    // text.
    dataFimSQL = datafim;
    dataInicioSQL = dataini;
    ParametrosModelo &p = parametros;
    p.CodEmp = CodEMP;
    p.rgParidade = RgParidade;
    // The printed form uses slashes: 31.12.2024 becomes 31/12/2024. replace() changes its string
    // in place, so it works on a copy of the constant argument.
    p.DtFim = QString(dataImpressa).replace(u'.', u'/');
    p.DtInicio = QString(dataini).replace(u'.', u'/');
    p.DataRef = p.DtFim;
    p.RegiaoESQ = RegiaoESQ;
    p.RegiaoCEN = RegiaoCEN;
    p.RegiaoDIR = RegiaoDIR;
    p.RgAssinaturas = RgAssinaturas;
    p.rgTipoRelatorio = rgTipoRelatorio;
    const NomesQuadro &n = nomes[indiceQuadro(quadro)];
    // The declaration and date labels differ by quadro, so they are set again for each print.
    rotuloDeclaracao = n.memo;
    rotuloDataRef = n.dataFinal;
    // The qualified name reaches the base class method, as this class has an Imprimir with
    // arguments of its own.
    TdmModelo::Imprimir();
}

// Returns conditions that each begin with " AND ", ready to follow an existing WHERE clause. The
// calling statement must have DESCON in its FROM clause and an alias with a CONTA column. :CONTA,
// :VINGRUPO and :VINCODIGO appear only for some choices, and abreComParametros() has to add
// exactly those.
QString TdmModeloDispFinanceiras_D285_2023::restricoes(const QString &aliasConta, bool fonte721) const
{
    QString r;
    if (!CheckTodas)
        r += QStringLiteral(" AND %1.CONTA = :CONTA").arg(aliasConta);
    // An entity number below 1 means that all entities are included.
    if (parametros.CodEmp >= 1)
        r += QStringLiteral(" AND DESCON.EMPRESA = %1").arg(parametros.CodEmp);
    // A template whose %1 takes the condition on the detail row. EXISTS is used in place of a join
    // because an account with several matching detail rows would otherwise repeat and multiply its
    // amounts.
    const QString detalhe = QStringLiteral("EXISTS (SELECT 1 FROM DESCON_DETALHE DD WHERE DD.CONTA = DESCON.CONTA")
        + sameDatabase(dm, u"DD"_s, u"DESCON"_s) + QStringLiteral(" AND %1)");
    // Compares characters 3 to 5 of FONTE_STN, so a value that begins with 1.573 matches source
    // 573.
    const QString fonte = QStringLiteral("SUBSTRING(DD.FONTE_STN FROM 3 FOR 3) = '%1'");
    switch (rgTipoRelatorio) {
    case AreaMDE:
        return r + QStringLiteral(" AND DESCON.TIPO = 'ED'");
    case AreaFundeb:
        return r + QStringLiteral(" AND DESCON.TIPO IN ('FU', 'FA')");
    case AreaSaude:
        return r + QStringLiteral(" AND DESCON.TIPO = 'SD'");
    case AreaEducacao12858:
        return r + QStringLiteral(" AND ") + detalhe.arg(fonte.arg(QStringLiteral("573")));
    case AreaSaude12858:
        return r + QStringLiteral(" AND ") + detalhe.arg(fonte.arg(QStringLiteral("635")));
    default:
        // Here the two codes of the registration decide. sqlContas() also accepts source 721
        // through fonte721; sqlQuadro() does not. The outer parentheses keep the OR from escaping
        // the conditions before it.
        return r + QStringLiteral(" AND (")
            + detalhe.arg(QStringLiteral("DD.VINGRUPO = :VINGRUPO AND DD.VINCODIGO = :VINCODIGO"))
            + (fonte721 ? QStringLiteral(" OR ") + detalhe.arg(fonte.arg(QStringLiteral("721"))) : QString()) + u')';
    }
}

// Turns the rows of the reconciliation procedure into one row per account with six amounts.
// OC.GRUPO says what a row is: 0 the statement balance, 5 the ledger balance, 1 to 4 the movements
// in between. The sums pick from each row only the part that belongs to their column and count 0
// for the rest.
QString TdmModeloDispFinanceiras_D285_2023::sqlContas() const
{
    const int ano = exercicio(dm);
    // The two-argument form of arg() fills both places in one pass, so the inserted expression is
    // not searched for further markers.
    const QString valor = QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2)) AS %2");
    // The movement groups are crossed: debits come from the DEBIT of group 3 and the CREDI of
    // group 1, credits from the DEBIT of group 2 and the CREDI of group 4.
    const QString debito = QStringLiteral("IIF(OC.GRUPO = 3, OC.DEBIT, IIF(OC.GRUPO = 1, OC.CREDI, 0))");
    const QString credito = QStringLiteral("IIF(OC.GRUPO = 2, OC.DEBIT, IIF(OC.GRUPO = 4, OC.CREDI, 0))");
    // The year fills %1 first and the debit or credit expression then takes %2. With exercise
    // 2024, a group 1 row dated in November 2023 with CREDI 50 adds 50 to DEBIT_ANT and 0 to
    // DEBIT.
    const QString anteriores = QStringLiteral("IIF(EXTRACT(YEAR FROM OC.DTLAN) < %1, %2, 0)");
    const QString doAno = QStringLiteral("IIF(EXTRACT(YEAR FROM OC.DTLAN) = %1, %2, 0)");
    // COALESCE keeps accounts without a BALCO, which NOT STARTING WITH alone would drop as null.
    // The bank comes first in the sort because the layout groups by BANCO.
    return core::fillSlots(u"SELECT DESCON.BANCO, OC.CONTA, DESCON.CONTAC, {statement}, {ledger}, {debitsBefore}, "
                           "{creditsBefore}, {debits}, {credits} "
                           "FROM CONCILIA_KAVO('{end}') OC JOIN DESCON ON DESCON.CONTA = OC.CONTA{db_DESCON} "
                           "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA{db_ENT} "
                           "WHERE COALESCE(DESCON.BALCO, '') NOT STARTING WITH '3111'{restrictions}{database} "
                           "GROUP BY 1, 2, 3 ORDER BY 1, 3",
        { { u"statement", valor.arg(QStringLiteral("IIF(OC.GRUPO = 0, OC.SALDO, 0)"), QStringLiteral("EXTR")) },
            { u"ledger", valor.arg(QStringLiteral("IIF(OC.GRUPO = 5, OC.SALDO, 0)"), QStringLiteral("CONTAB")) },
            { u"debitsBefore", valor.arg(anteriores.arg(ano).arg(debito), QStringLiteral("DEBIT_ANT")) },
            { u"creditsBefore", valor.arg(anteriores.arg(ano).arg(credito), QStringLiteral("CREDI_ANT")) },
            { u"debits", valor.arg(doAno.arg(ano).arg(debito), QStringLiteral("DEBIT")) },
            { u"credits", valor.arg(doAno.arg(ano).arg(credito), QStringLiteral("CREDI")) }, { u"end", dataFimSQL },
            { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"OC"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESCON"_s) },
            { u"restrictions", restricoes(QStringLiteral("DESCON"), true) },
            { u"database", databaseFilter(dm, u"OC"_s) } });
}

// Joins two lists. The first holds reconciliation items up to the end date that have no
// regularization between the start of the exercise and that date; one regularized later is
// therefore still listed. The second holds the regularizations whose reference date falls in the
// period, with their note and date but a null amount, so they do not add to the subtotals.
QString TdmModeloDispFinanceiras_D285_2023::sqlQuadro() const
{
    const int ano = exercicio(dm);
    const QString tipos = TipoQuadro == u"Q2" ? QStringLiteral("('2', '4')") : QStringLiteral("('1', '5')");
    // Both halves of the union name their main table CS, so one text of restrictions serves for
    // the two.
    const QString r = restricoes(QStringLiteral("CS"), false) + infra::databaseFilter(dm, QStringLiteral("CS"));
    // The codes also set the order: 'ANT' sorts before 'ATU', so earlier exercises print first
    // within an account.
    const QString grupo
        = QStringLiteral("CAST(IIF(EXTRACT(YEAR FROM CS.DATALANC) < %1, 'ANT', 'ATU') AS VARCHAR(3)) AS GRUPO")
              .arg(ano);
    // The area condition in restricoes() tests DESCON, so an item whose account is not found there
    // is left out even though this is a left join.
    const QString descon
        = QStringLiteral("LEFT JOIN DESCON ON DESCON.CONTA = CS.CONTA") + sameDatabase(dm, u"DESCON"_s, u"CS"_s);
    // The empty and null columns are cast so that both halves of the union have the same types.
    // The sort begins with CONTAC and GRUPO, the two nested groups of layoutQuadro(); another
    // order would split a group into several.
    return core::fillSlots(
        u"SELECT {group}, DESCON.BANCO, DESCON.CONTAC, CS.DATALANC AS DATACONCILIA, CS.CONTA, CS.CHEQN, CS.DESCRICAO, "
        "CAST('' AS VARCHAR(8000)) AS NOTA_EXPLICATIVA, CAST(CS.VALOR AS NUMERIC(18,2)) AS VALOR, "
        "CAST(NULL AS DATE) AS DATAREGULARIZA FROM CONCILIACAO_QZ CS {account} "
        "WHERE CS.TIPO IN {kinds} AND CS.DATAREF <= :DTFIM AND NOT EXISTS (SELECT 1 FROM REGULARIZACAO_QZ RG "
        "WHERE RG.REG_ORIGEM = CS.REG_ORIGEM AND RG.ORIGEM = CS.ORIGEM{db_RG} "
        "AND {regularizedInYear}){restrictions} "
        "UNION ALL SELECT DISTINCT {group}, DESCON.BANCO, DESCON.CONTAC, CS.DATALANC, CS.CONTA, CS.CHEQN, "
        "CS.DESCRICAO, CAST(CS.NOTA_EXPLICATIVA AS VARCHAR(8000)), CAST(NULL AS NUMERIC(18,2)), CS.DATAREG "
        "FROM REGULARIZACAO_QZ CS {account} WHERE CS.TIPO IN {kinds} AND {period}{restrictions} "
        "ORDER BY 3, 1, 2, 4, 5, 6",
        { { u"group", grupo }, { u"account", descon }, { u"kinds", tipos },
            { u"db_RG", sameDatabase(dm, u"RG"_s, u"CS"_s) },
            { u"regularizedInYear", regularizacoesDoAno().between(u"RG.DATAREG"_s) }, { u"restrictions", r },
            { u"period", periodoQuadro().between(u"CS.DATAREF"_s) } });
}

core::PeriodFilter TdmModeloDispFinanceiras_D285_2023::periodoQuadro() const
{
    return infra::filtroPeriodo(dataInicioSQL, dataFimSQL);
}

// Runs from 1 January of the exercise to the end of the quadro's period, whatever day that period
// begins on. The name INICIO_ANO sets its start apart from that of periodoQuadro(), since both
// filters are bound in one statement.
core::PeriodFilter TdmModeloDispFinanceiras_D285_2023::regularizacoesDoAno() const
{
    return core::PeriodFilter(QDate(exercicio(dm), 1, 1), periodoQuadro().last(), QStringLiteral("INICIO_ANO"));
}

// Opens a dataset with exactly the parameters its statement holds. sqlContas() passes no period
// because its end date is already part of the text.
void TdmModeloDispFinanceiras_D285_2023::abreComParametros(
    Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql, const std::vector<core::PeriodFilter> &periodos)
{
    cds.close();
    cds.setCommandText(sql);
    // The last print may have used another area or a single account, so its parameters are removed
    // before the new ones are added.
    cds.params().clear();
    for (const core::PeriodFilter &periodo : periodos)
        periodo.bind(cds.params());
    // The same test as in restricoes(), which writes :CONTA only when not all accounts are wanted.
    if (!CheckTodas)
        cds.params().add(QStringLiteral("CONTA"), FieldType::String).value = EdConta;
    if (rgTipoRelatorio == AreaCessaoOnerosa) {
        cds.params().add(QStringLiteral("VINGRUPO"), FieldType::String).value = vinculo.VINGRUPO;
        cds.params().add(QStringLiteral("VINCODIGO"), FieldType::String).value = vinculo.VINCODIGO;
    }
    abre(cds);
}

void TdmModeloDispFinanceiras_D285_2023::abreDados()
{
    // This must come first: the heading of quadro 0 and the parameters of the query both use
    // vinculo.
    if (rgTipoRelatorio == AreaCessaoOnerosa)
        vinculo = vinculoCessaoOnerosa(dm, parametros.CodEmp);
    const int quadro = indiceQuadro(TipoQuadro);
    const NomesQuadro &n = nomes[quadro];
    // This is the layout of the quadro in print, so the names taken from n have to belong to the
    // same index.
    Layout &layout = relatorioAtual().relatorio->layout();
    const int codigo = parametros.CodEmp;
    layout.setText(n.entidade, dm.Retorna_Entidade(QStringLiteral("NOME"), codigo));
    layout.setText(n.endereco, dm.Retorna_Entidade(QStringLiteral("ENDERECO"), codigo));
    layout.setText(n.cnpj, dm.Retorna_Entidade(QStringLiteral("CNPJ"), codigo));
    layout.setText(n.ano, QString::number(exercicio(dm)));
    layout.setText(n.entidade1, dm.Retorna_Entidade(QStringLiteral("NOME"), codigo));
    // Closing before opening makes the query run again, and closing it afterwards leaves it as
    // other users of dm expect to open it.
    dm.QrCliente.close();
    dm.QrCliente.open();
    layout.setText(n.cidade1, dm.QrCliente.fieldValue(QStringLiteral("CID")).toString());
    dm.QrCliente.close();

    // Signatures: the centre and right regions of the definition, or the block with its own copy of the
    // declaration.
    const bool dinamica = RgAssinaturas != 0;
    // Either the fixed block or the regions show, never both: an RgAssinaturas of 0 selects the
    // block. The memo above the signatures is hidden with the block on, because the block holds
    // its own copy.
    layout.setVisible(n.bloco, !dinamica);
    layout.setVisible(n.memo, dinamica);
    layout.setText(n.memoBloco, textoDeclaracao(parametros.rgParidade));
    // A region appears only when the regions are in use and its own option is on.
    layout.setVisible(QStringLiteral("ppRegionCEN") + n.regiao, dinamica && RegiaoCEN);
    layout.setVisible(QStringLiteral("ppRegionDIR") + n.regiao, dinamica && RegiaoDIR);

    if (quadro == 0) {
        // The name is lblTitulo without a suffix; the label with the title of the model carries
        // the suffix from n.ano, so the two do not clash.
        layout.setText(QStringLiteral("lblTitulo"), tituloArea(rgTipoRelatorio, vinculo));
        abreComParametros(cdsContas, sqlContas());
        // With this option on, an account prints when at least one of its six amounts differs from
        // zero; accounts with nothing but zeros are left out.
        if (CkContasZeradas) {
            cdsContas.setFilterText(QStringLiteral("EXTR <> 0 OR CONTAB <> 0 OR DEBIT_ANT <> 0 OR CREDI_ANT <> 0 "
                                                   "OR DEBIT <> 0 OR CREDI <> 0"));
            cdsContas.setFiltered(true);
        }
        return;
    }
    const QString sufixo = quadro == 1 ? QStringLiteral("_Q1") : QStringLiteral("_Q2");
    // The quadros' area check labels carry the quadro's suffix ("_Q1" or "_Q2").
    const QList<QPair<QString, QString>> &rotulosArea = areaLabels();
    // The position in areaLabels() is compared with rgTipoRelatorio, so that list must follow the
    // order of the area constants. One label gets the cross and the others are reset, which clears
    // the mark of an earlier print.
    for (int i = 0; i < rotulosArea.size(); ++i)
        layout.setText(rotulosArea[i].first + sufixo,
            (i == rgTipoRelatorio ? QStringLiteral("( X ) ") : QStringLiteral("(   ) ")) + rotulosArea[i].second);
    // Both periods go along because the statement uses the quadro's dates and the start of the
    // exercise.
    abreComParametros(quadro == 1 ? CdsQuadroI : CdsQuadroII, sqlQuadro(), { periodoQuadro(), regularizacoesDoAno() });
}

void TdmModeloDispFinanceiras_D285_2023::fechaDadosModelo()
{
    // Lifted here so that the next print without the option shows accounts with only zeros again.
    cdsContas.setFiltered(false);
    cdsContas.close();
    CdsQuadroI.close();
    CdsQuadroII.close();
}

Layout TdmModeloDispFinanceiras_D285_2023::layoutQuadro0()
{
    using namespace layout;
    const NomesQuadro &n = nomes[0];
    Layout l;
    l.name = QStringLiteral("Relatorio_2023");
    l.pipeline = QStringLiteral("Contas");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    l.pageHeader.components = cabecalho(n, tituloQuadro0, largura);
    // Left empty here and filled by abreDados() with the heading of the area, which takes up to
    // three lines.
    Component titulo = memo(QStringLiteral("lblTitulo"), {}, { 0, 33, largura, 13 });
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo.font.bold = true;
    l.pageHeader.components << titulo;
    l.pageHeader.height = 47;

    // Bank, account and the six amounts: statement balance, debits and credits (earlier, of the exercise), ledger.
    const double wBanco = 20, wConta = 40;
    // Bank and account take 60 of the 284.3 available, so each of the six amounts is about 37.4
    // wide.
    const double w = (largura - wBanco - wConta) / 6;
    const double x0 = wBanco + wConta;
    // The column headings stand in the header of the bank group, so they come again with each new
    // bank.
    Group banco;
    banco.name = QStringLiteral("GrupoBanco");
    banco.field = QStringLiteral("BANCO");
    QList<Component> &h = banco.header.components;
    // Debits and credits each have a caption over two columns, at 0 to 5, with the two periods
    // under it at 5 to 12; the other headings use the full 12.
    const auto titulo2 = [&](const QString &nome, const QString &texto, const QRectF &rect) {
        Component c = rotulo(nome, texto, rect, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        return c;
    };
    h << titulo2(QStringLiteral("lblBanco"), QStringLiteral("Banco"), { 0, 0, wBanco, 12 })
      << titulo2(QStringLiteral("lblConta"), QStringLiteral("Conta Bancária"), { wBanco, 0, wConta, 12 })
      << titulo2(QStringLiteral("lblExtrato"), QStringLiteral("Saldo em 31/12 conforme extrato"), { x0, 0, w, 12 })
      << titulo2(QStringLiteral("lblDebitos"), QStringLiteral("Débitos"), { x0 + w, 0, 2 * w, 5 })
      << titulo2(
             QStringLiteral("lblDebAnt"), QStringLiteral("Anteriores ao Exercício de Referência"), { x0 + w, 5, w, 7 })
      << titulo2(QStringLiteral("lblDebAtu"), QStringLiteral("Relativos ao Exercício de Referência"),
             { x0 + 2 * w, 5, w, 7 })
      << titulo2(QStringLiteral("lblCreditos"), QStringLiteral("Créditos"), { x0 + 3 * w, 0, 2 * w, 5 })
      << titulo2(QStringLiteral("lblCredAnt"), QStringLiteral("Anteriores ao Exercício de Referência"),
             { x0 + 3 * w, 5, w, 7 })
      << titulo2(QStringLiteral("lblCredAtu"), QStringLiteral("Relativos ao Exercício de Referência"),
             { x0 + 4 * w, 5, w, 7 })
      << titulo2(
             QStringLiteral("lblContabil"), QStringLiteral("Saldo Contábil em 31/12 (R$)"), { x0 + 5 * w, 0, w, 12 })
      << linha(QStringLiteral("ppLineCab"), { 0, 12.5, largura, 0 });
    banco.header.height = 13;
    // The group is copied into the layout, so its header has to be complete by now.
    l.groups = { banco };
    // The order has to follow the headings above, because values and totals are placed by index
    // only: CONTAB, with index 5, lands at x0 + 5 * w under the ledger heading.
    const QStringList campos { QStringLiteral("EXTR"), QStringLiteral("DEBIT_ANT"), QStringLiteral("DEBIT"),
        QStringLiteral("CREDI_ANT"), QStringLiteral("CREDI"), QStringLiteral("CONTAB") };
    l.detail.height = 4.5;
    l.detail.components << campo(QStringLiteral("dbBANCO"), {}, QStringLiteral("BANCO"), { 1, 0.3, wBanco - 2, 4 })
                        << campo(QStringLiteral("dbCONTAC"), {}, QStringLiteral("CONTAC"),
                               { wBanco + 1, 0.3, wConta - 2, 4 });
    for (int i = 0; i < campos.size(); ++i)
        l.detail.components << campo(QStringLiteral("db") + campos[i], {}, campos[i], { x0 + i * w + 1, 0.3, w - 2, 4 },
            infra::moneyMask, direita);
    QList<Component> &s = l.summary.components;
    s << linha(QStringLiteral("ppLineTotais"), { 0, 0.5, largura, 0 });
    for (int i = 0; i < campos.size(); ++i)
        s << soma(QStringLiteral("vTot") + campos[i], campos[i], { x0 + i * w + 1, 1, w - 2, 4 });
    // Cash is printed as a fixed 0,00, so the total of the availabilities equals that of the banks
    // and sums CONTAB as well.
    s << rotulo(QStringLiteral("lblTotBancos"), QStringLiteral("Total Bancos em 31/12 (I)"), { 1, 7, 100, 4 }, 8, true)
      << soma(QStringLiteral("vTotBancos"), QStringLiteral("CONTAB"), { x0 + 5 * w + 1, 7, w - 2, 4 })
      << rotulo(QStringLiteral("lblTotEspecie"), QStringLiteral("Total em Espécie em 31/12 (II)"), { 1, 12, 100, 4 }, 8,
             true)
      << rotulo(
             QStringLiteral("lblEspecie"), QStringLiteral("0,00"), { x0 + 5 * w + 1, 12, w - 2, 4 }, 8, true, direita)
      << rotulo(QStringLiteral("lblTotDisp"), QStringLiteral("Total das Disponibilidades Financeiras (III = I + II)"),
             { 1, 17, 120, 4 }, 8, true)
      << soma(QStringLiteral("vTotDisp"), QStringLiteral("CONTAB"), { x0 + 5 * w + 1, 17, w - 2, 4 });
    // The totals fill the first 23 and the footer begins there; rodape() returns its height from
    // that point, so the two are added.
    l.summary.height = 23 + rodape(s, n, 23, largura);
    return l;
}

Layout TdmModeloDispFinanceiras_D285_2023::layoutQuadro(int quadro)
{
    using namespace layout;
    const NomesQuadro &n = nomes[quadro];
    const bool debitos = quadro == 1;
    const QString sufixo = debitos ? QStringLiteral("_Q1") : QStringLiteral("_Q2");
    Layout l;
    l.name = debitos ? QStringLiteral("RelQuadroI_2023") : QStringLiteral("RelQuadroII_2023");
    l.pipeline = debitos ? QStringLiteral("PipeQuadroI") : QStringLiteral("PipeQuadroII");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    l.pageHeader.components = cabecalho(n, debitos ? tituloQuadroI : tituloQuadroII, largura);
    l.pageHeader.components << rotulo(
        QStringLiteral("lblReferente") + sufixo, QStringLiteral("Quadro Referente à/ao:"), { 0, 33, 40, 4 }, 8, true);
    const double wArea = (largura - 40) / 3;
    const QList<QPair<QString, QString>> &rotulosArea = areaLabels();
    // Places the area labels three to a row: index 4 stands in the second column of the second
    // row, at x 121.4 and y 37.5. abreDados() later rewrites the texts with the cross in place.
    for (int i = 0; i < rotulosArea.size(); ++i)
        l.pageHeader.components << rotulo(rotulosArea[i].first + sufixo,
            QStringLiteral("(   ) ") + rotulosArea[i].second, { 40 + (i % 3) * wArea, 33 + (i / 3) * 4.5, wArea, 4 });
    l.pageHeader.height = 43;

    Group conta;
    conta.name = QStringLiteral("GrupoConta");
    conta.field = QStringLiteral("CONTAC");
    conta.header.height = 6;
    conta.header.components
        << linha(QStringLiteral("ppLineConta") + sufixo, { 0, 0.5, largura, 0 })
        << rotulo(QStringLiteral("lblBanco") + sufixo, QStringLiteral("Banco"), { 0, 1, 12, 4 }, 8, true)
        << campo(QStringLiteral("dbBANCO") + sufixo, {}, QStringLiteral("BANCO"), { 12, 1, 20, 4 })
        << rotulo(QStringLiteral("lblConta") + sufixo, QStringLiteral("Conta Bancária"), { 40, 1, 25, 4 }, 8, true)
        << campo(QStringLiteral("dbCONTAC") + sufixo, {}, QStringLiteral("CONTAC"), { 65, 1, 50, 4 });
    // Columns: date, document, nature, amount, explanatory note, date of the regularization.
    const QList<QPair<double, double>> col { { 0, 22 }, { 22, 30 }, { 52, 80 }, { 132, 28 }, { 160, 94 },
        { 254, largura - 254 } };
    Group grupo;
    grupo.name = QStringLiteral("GrupoPeriodo");
    grupo.field = QStringLiteral("GRUPO");
    // Runs the hook added in the constructor, which writes the caption into the empty label below.
    // That label's name, n.grupo, must equal the one given to the hook.
    grupo.beforePrint = QStringLiteral("CaptionGrupo");
    grupo.header.height = 16;
    grupo.header.components << rotulo(n.grupo, {}, { 1, 0.5, 120, 4 }, 8, true);
    const QStringList titulos { QStringLiteral("Data do Evento"), QStringLiteral("Número do Documento"),
        debitos ? QStringLiteral("Natureza/Histórico do Débito") : QStringLiteral("Natureza/Histórico do Crédito"),
        QStringLiteral("Valor (R$)"), QStringLiteral("Nota Explicativa para Regularização"),
        QStringLiteral("Data da Regularização") };
    // Headings and detail fields share col and the same offsets, so a column can be moved by
    // changing col alone. Index 3 is the amount and is set to the right.
    for (int i = 0; i < titulos.size(); ++i) {
        Component c = rotulo(QStringLiteral("lblCol%1").arg(i + 1) + sufixo, titulos[i],
            { col[i].first + 1, 5, col[i].second - 2, 10 }, 7, true, i == 3 ? direita : Qt::AlignLeft | Qt::AlignTop);
        c.wordWrap = true;
        grupo.header.components << c;
    }
    grupo.header.components << linha(QStringLiteral("ppLineTitulos") + sufixo, { 0, 15.5, largura, 0 });
    grupo.footer.height = 5;
    // The group name passed to soma() ties this sum to the period group, whereas vTotal in the
    // summary is given none and covers the whole report.
    grupo.footer.components << rotulo(
        QStringLiteral("lblSubtotal") + sufixo, QStringLiteral("Subtotal"), { col[2].first + 1, 0.5, 40, 4 }, 8, true)
                            << soma(QStringLiteral("vSubtotal") + sufixo, QStringLiteral("VALOR"),
                                   { col[3].first + 1, 0.5, col[3].second - 2, 4 }, grupo.name);
    // From the outer group to the inner one, in the order that sqlQuadro() sorts by.
    l.groups = { conta, grupo };

    // Follows the order of titulos and col, since the loop pairs the three by index.
    const QStringList campos { QStringLiteral("DATACONCILIA"), QStringLiteral("CHEQN"), QStringLiteral("DESCRICAO"),
        QStringLiteral("VALOR"), QStringLiteral("NOTA_EXPLICATIVA"), QStringLiteral("DATAREGULARIZA") };
    l.detail.height = 4.5;
    for (int i = 0; i < campos.size(); ++i) {
        Component c = campo(QStringLiteral("db") + campos[i] + sufixo, {}, campos[i],
            { col[i].first + 1, 0.3, col[i].second - 2, 4 },
            i == 3                   ? infra::moneyMask
                : (i == 0 || i == 5) ? QStringLiteral("dd/mm/yyyy")
                                     : QString(),
            i == 3 ? direita : Qt::AlignLeft | Qt::AlignTop);
        // The explanatory note can be far longer than its column, so it is the one field that
        // wraps and grows.
        if (i == 4) {
            c.type = ComponentType::Memo;
            c.wordWrap = true;
            c.stretch = true;
        }
        l.detail.components << c;
    }
    QList<Component> &s = l.summary.components;
    s << linha(QStringLiteral("ppLineTotal") + sufixo, { 0, 0.5, largura, 0 })
      << rotulo(QStringLiteral("lblTotal") + sufixo, QStringLiteral("Total"), { col[2].first + 1, 1, 40, 4 }, 8, true)
      << soma(
             QStringLiteral("vTotal") + sufixo, QStringLiteral("VALOR"), { col[3].first + 1, 1, col[3].second - 2, 4 });
    // The total takes the first 7 and the footer starts right below it.
    l.summary.height = 7 + rodape(s, n, 7, largura);
    return l;
}

} // namespace reports::d285
