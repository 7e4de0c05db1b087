/*
 * Prints three views of the bank reconciliation: the balances by account, and the debits and the
 * credits, pending or regularised. TIPO_QUADRO is the shared switch: montaPrincipal or montaQuadro
 * sets it together with the SQL and its parameters, and relatorioAtual, dadosAtuais, titulo and
 * ajustaQuadro read it to choose layout, data set, title and declaration label. Each print method
 * therefore builds the query first, then fills the parameters, then calls the base class.
 * abreDados fills the labels and opens the chosen data set.
 */
#include "udmmodelo2_d277.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;

// Adds to what the data set already has, so montaPrincipal and montaQuadro clear the parameters
// first; otherwise an optional one such as CONTA would remain from an earlier run.
void parametro(platform::data::Dataset &cds, const QString &nome, const platform::data::Value &valor)
{
    cds.params().add(nome).value = valor;
}

// With grupo empty the sum runs over the whole report, as in the summary's totals; with a group's
// name it starts again at each new group, as in the Subtotal of layoutQuadro.
Component soma(const QString &nome, const QString &campo, const QRectF &rect, const QString &grupo = {})
{
    Component v;
    v.type = ComponentType::Variable;
    v.name = nome;
    v.field = campo;
    v.calc = platform::report::CalcType::Sum;
    v.mask = infra::moneyMask;
    v.rect = rect;
    v.font.size = 8;
    v.font.bold = true;
    v.alignment = direita;
    v.resetGroup = grupo;
    return v;
}

// Placed empty: the text comes later, by name, so nome must match the one abreDados or
// rotuloDeclaracao uses.
Component memo(const QString &nome, const QRectF &rect)
{
    Component m = layout::rotulo(nome, {}, rect);
    m.type = ComponentType::Memo;
    m.wordWrap = true;
    return m;
}

// The header of the model's layouts: the standard one with the exercise, "Entidade:" and "Município:".
QList<Component> cabecalho(double largura, const QString &titulo)
{
    // The last row ends at 33 + 4 = 37, and both layouts give the header band a height of 38; a
    // further row would need a higher band there. The exercise, entity and municipality are left
    // blank for abreDados to fill.
    QList<Component> c = layout::cabecalhoPadrao(largura);
    c.removeIf([](const Component &k) { return k.name == u"LReferencia1"; });
    for (Component &k : c) {
        if (k.name == u"lblTit")
            k.text = titulo;
    }
    c.append(layout::rotulo(QStringLiteral("lblExercicio"), {}, { 24, 16, 50, 4 }));
    c.append(layout::rotulo(QStringLiteral("lblEntidadeRot"), QStringLiteral("Entidade:"), { 0, 29, 20, 4 }, 8, true));
    c.append(layout::rotulo(QStringLiteral("lblEntidade"), {}, { 20, 29, largura - 20, 4 }));
    c.append(
        layout::rotulo(QStringLiteral("lblMunicipioRot"), QStringLiteral("Município:"), { 0, 33, 20, 4 }, 8, true));
    c.append(layout::rotulo(QStringLiteral("lblMunicipio"), {}, { 20, 33, largura - 20, 4 }));
    return c;
}

// The place and date, the regions (the left one never printed by this model) and the fixed block of the treasurer
// and the accountant, with the declaration memo of the fixed block above it.
double blocoTesoureiro(
    QList<Component> &s, double topo, double largura, const QString &blocoFixo, const QString &memoBloco)
{
    // The memo takes 8 from topo and the signatures start at topo + 9: with topo 26, the memo
    // covers 26 to 34 and the signatures start at 35.
    s.append(memo(memoBloco, { 0, topo, largura, 8 }));
    const double altura = layout::blocoAssinaturas(s, topo + 9, largura);
    for (Component &k : s) {
        if (k.name == u"ppRegionESQ2")
            k.visible = false;
    }
    // Nothing may be appended to s while fixo is in use, as the list could move its elements. The
    // name given to the block is the handle for switching it: the 2018 Quadros use
    // ppRgAssinaturasQI, the main report ppRgAssinaturas.
    Component &fixo = layout::blocoFixo(s);
    fixo.name = blocoFixo;
    fixo.children.clear();
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    layout::colunasAssinatura(fixo, 0,
        { { QStringLiteral("Tesoureiro"),
              { { QStringLiteral("Nome:"), resp, QStringLiteral("TESOUREIRONOME") },
                  { QStringLiteral("Matrícula:"), resp, QStringLiteral("TESOUREIROMATRICULA") },
                  { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                  { QStringLiteral("Assinatura:"), {}, {} } } },
            { QStringLiteral("Responsável pelo Setor Contábil"),
                { { QStringLiteral("Nome:"), resp, QStringLiteral("CONTADORNOME") },
                    { QStringLiteral("Matrícula:"), resp, QStringLiteral("CONTADORMATRICULA") },
                    { QStringLiteral("CRC-QZ Nº"), lay, QStringLiteral("CRC_CONT") },
                    { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                    { QStringLiteral("Assinatura:"), {}, {} } } } });
    // Counted from topo, memo included, so that the caller can place what follows: a signature
    // block of 40 gives 49.
    return 9 + altura;
}

} // namespace

TdmModelo2_D277::TdmModelo2_D277(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo2_D277_Q0"), layoutPrincipal())
    , m_lancador(lancador)
{
    adicionaRelatorio(QStringLiteral("RelQuadroI_2018"), QStringLiteral("dmModelo2_D277_Q1"), layoutQuadro(1, true));
    adicionaRelatorio(QStringLiteral("RelQuadroII_2018"), QStringLiteral("dmModelo2_D277_Q2"), layoutQuadro(2, true));
    adicionaRelatorio(QStringLiteral("RelQuadroI"), QStringLiteral("dmModelo2_D277_Q1"), layoutQuadro(1, false));
    adicionaRelatorio(QStringLiteral("RelQuadroII"), QStringLiteral("dmModelo2_D277_Q2"), layoutQuadro(2, false));
    SqlContas.setConnection(&dm.Conexao);
    DspContas.setAllowCommandText(true);
    cdsContas.setProvider(&DspContas);
    SqlQuadro.setConnection(&dm.Conexao);
    // One query and provider serve both Quadros; each data set brings its own SQL text, so command
    // text must be allowed.
    DspQuadro.setAllowCommandText(true);
    CdsQuadroI.setProvider(&DspQuadro);
    CdsQuadroII.setProvider(&DspQuadro);
    adicionaPipeline(QStringLiteral("Contas"), cdsContas);
    adicionaPipeline(QStringLiteral("PipeQuadroI"), CdsQuadroI);
    adicionaPipeline(QStringLiteral("PipeQuadroII"), CdsQuadroII);
    for (int i = 1; i < relatorios().size(); ++i) {
        const QString pipeline = i % 2 == 1 ? QStringLiteral("PipeQuadroI") : QStringLiteral("PipeQuadroII");
        relatorios()[i].relatorio->hooks().addBeforePrint(
            QStringLiteral("rotuloGrupo"), [pipeline](platform::report::PrintContext &contexto) {
                contexto.setText(QStringLiteral("lblGrupo"),
                    rotuloGrupo(contexto.value(pipeline, QStringLiteral("GRUPO")).toString()));
            });
    }
    // Entity, end date and parity choice are not taken from the launcher: they arrive as arguments
    // at each print, through preparaParametros. The left region is left out too, as the layouts
    // hide its component.
    parametros = {};
    parametros.DataRef = lancador.DataRef;
    parametros.RegiaoCEN = lancador.RegiaoCEN;
    parametros.RegiaoDIR = lancador.RegiaoDIR;
    parametros.RgAssinaturas = lancador.ModoAssinaturas;
    soCentroDireita = true;
    rotuloDeclaracao = QStringLiteral("ppMemo1");
    rotuloPeriodo = QStringLiteral("LReferencia1");
}

// montaQuadro makes GRUPO 'ANT' or 'ATU'; whatever is not 'ANT', an empty text included, gets the
// reference-year heading.
QString TdmModelo2_D277::rotuloGrupo(const QString &grupo)
{
    return grupo == u"ANT" ? QStringLiteral("Anteriores ao Exercício de Referência")
                           : QStringLiteral("Relativos ao Exercício de Referência");
}

TdmModelo2_D277::RelatorioModelo TdmModelo2_D277::relatorioAtual() const
{
    const QList<RelatorioModelo> todos = relatorios();
    if (TIPO_QUADRO == u"Q1")
        return todos.value(quadro2018() ? 1 : 3);
    if (TIPO_QUADRO == u"Q2")
        return todos.value(quadro2018() ? 2 : 4);
    return todos.value(0);
}

QString TdmModelo2_D277::titulo() const
{
    if (TIPO_QUADRO == u"Q1")
        return QStringLiteral("MODELO 2 - QUADRO I - DÉBITOS");
    if (TIPO_QUADRO == u"Q2")
        return QStringLiteral("MODELO 2 - QUADRO II - CRÉDITOS");
    return QStringLiteral("MODELO 2 - QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS");
}

void TdmModelo2_D277::preparaParametros(int CodEMP, int RgParidade, const QString &fim)
{
    parametros.CodEmp = CodEMP;
    parametros.rgParidade = RgParidade;
    // Turns 31.12.2018 into 31/12/2018; a text that already has slashes stays as it is.
    parametros.DtFim = QString(fim).replace(u'.', u'/');
}

void TdmModelo2_D277::ajustaQuadro()
{
    // The earlier Quadros have no fixed block: the regions print by the entity's definition.
    if (TIPO_QUADRO != u"Q0" && !quadro2018())
        parametros.RgAssinaturas = 1;
    // Gives ppMemo1 for the main report, ppMemo4 for the 2018 Quadros and ppMemo2 for the earlier
    // ones, the names of the declaration memos in the layouts. TIPO_QUADRO must be set before the
    // call, or the previous report's label would be chosen.
    const QString prefixo
        = TIPO_QUADRO == u"Q0" ? QString() : (quadro2018() ? QStringLiteral("4") : QStringLiteral("2"));
    rotuloDeclaracao = TIPO_QUADRO == u"Q0" ? QStringLiteral("ppMemo1") : QStringLiteral("ppMemo") + prefixo;
}

void TdmModelo2_D277::montaPrincipal(int CodEMP, bool CheckTodas, const QString &EdConta, const QString &dataReferencia)
{
    TIPO_QUADRO = QStringLiteral("Q0");
    ajustaQuadro();
    cdsContas.params().clear();
    parametro(cdsContas, QStringLiteral("DATA"), dataDoTexto(dataReferencia));
    parametro(cdsContas, QStringLiteral("ANO"), m_lancador.AnoATUAL.toInt());
    QString condicoes;
    if (!CheckTodas) {
        condicoes += QStringLiteral(" AND D.CONTA = :CONTA");
        parametro(cdsContas, QStringLiteral("CONTA"), EdConta.trimmed());
    }
    // Zero or a negative code means no restriction to one entity.
    if (CodEMP > 0)
        condicoes += QStringLiteral(" AND D.EMPRESA = %1").arg(CodEMP);
    // When set, this narrows the list to accounts still open at FIM: with FIM at 31.12.2018, one
    // closed on 15.06.2018 goes, while one closed on 10.01.2019, on FIM itself or not at all
    // stays.
    if (CkContasEncerradas) {
        condicoes += QStringLiteral(" AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= :FIM)");
        parametro(cdsContas, QStringLiteral("FIM"),
            dataDoTexto(m_lancador.DataDez.isEmpty() ? dataReferencia : m_lancador.DataDez));
    }
    // Builds one of the four movement columns. Rows of the listed groups count only if their year
    // lies on the asked side of ANO; the group named in debito gives its DEBIT, the other its
    // CREDI. So with ANO 2018 a row of group 1 dated 2017 with CREDI 50.00 adds 50.00 to DEBIT_ANT
    // and nothing to DEBIT. Years after ANO count with the reference year.
    const auto valor = [](const QString &grupos, const QString &debito, bool anterior) {
        return QStringLiteral("CAST(SUM(CASE WHEN K.GRUPO IN (%1) AND EXTRACT(YEAR FROM K.DTLAN) %2 :ANO "
                              "THEN IIF(K.GRUPO = %3, K.DEBIT, K.CREDI) ELSE 0 END) AS NUMERIC(15,2))")
            .arg(grupos, anterior ? u"<" : u">=", debito);
    };
    // One row per bank and account, pivoted from the groups CONCILIA_KAVO returns: 0 gives the
    // statement balance, 5 the ledger balance, 1 to 4 the movements. The joins drop accounts
    // without a DESCON record or entity; the BALCO condition drops those starting with 3111 and,
    // as a comparison with NULL isn't true in SQL, those with no BALCO.
    QString sql = core::fillSlots(
        u"SELECT CAST(D.BANCO AS VARCHAR(3)) AS BANCO, CAST(D.CONTA AS VARCHAR(12)) AS CONTA, "
        "CAST(D.CONTAC AS VARCHAR(16)) AS CONTAC, "
        "CAST(SUM(IIF(K.GRUPO = 0, K.SALDO, 0)) AS NUMERIC(15,2)) AS EXTR, "
        "CAST(SUM(IIF(K.GRUPO = 5, K.SALDO, 0)) AS NUMERIC(15,2)) AS CONTAB, {debitsBefore} AS DEBIT_ANT, "
        "{creditsBefore} AS CREDI_ANT, {debits} AS DEBIT, {credits} AS CREDI FROM CONCILIA_KAVO(:DATA) K "
        "JOIN DESCON D ON D.CONTA = K.CONTA{db_D} JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA{db_E} "
        "WHERE D.BALCO NOT STARTING WITH '3111'{conditions}{database} GROUP BY 1, 2, 3",
        { { u"debitsBefore", valor(QStringLiteral("1, 3"), QStringLiteral("3"), true) },
            { u"creditsBefore", valor(QStringLiteral("2, 4"), QStringLiteral("2"), true) },
            { u"debits", valor(QStringLiteral("1, 3"), QStringLiteral("3"), false) },
            { u"credits", valor(QStringLiteral("2, 4"), QStringLiteral("2"), false) },
            { u"db_D", infra::sameDatabase(dm, u"D"_s, u"K"_s) }, { u"db_E", infra::sameDatabase(dm, u"E"_s, u"D"_s) },
            { u"conditions", condicoes }, { u"database", infra::databaseFilter(dm, QStringLiteral("K")) } });
    // The amounts are aliases of aggregates, which a WHERE in the same SELECT can't see, hence the
    // outer one. One amount other than zero is enough to keep a row: balances of 0 with a debit of
    // 10.00 stay.
    if (CkContasZeradas)
        sql = QStringLiteral("SELECT * FROM (") + sql
            + QStringLiteral(") CONTAS WHERE EXTR <> 0 OR CONTAB <> 0 OR DEBIT_ANT <> 0 OR CREDI_ANT <> 0 "
                             "OR DEBIT <> 0 OR CREDI <> 0");
    // Added after the wrapping so that it orders the final result. BANCO has to come first, since
    // GrupoBanco starts a page at each change of it; the order is that of text, '104' before '33'.
    cdsContas.setCommandText(sql + QStringLiteral(" ORDER BY 1, 2"));
}

void TdmModelo2_D277::montaQuadro(const QString &quadro, int CodEMP, bool CheckTodas, const QString &EdConta,
    const QString &dataini, const QString &datafim)
{
    TIPO_QUADRO = quadro;
    ajustaQuadro();
    // Any quadro but "Q1" is taken as Quadro II here, while dadosAtuais and relatorioAtual also
    // compare with "Q2"; so pass only these two exact texts.
    platform::data::ClientDataSet &cds = quadro == u"Q1" ? CdsQuadroI : CdsQuadroII;
    const QString tipos = quadro == u"Q1" ? QStringLiteral("'1', '5'") : QStringLiteral("'2', '4'");
    cds.params().clear();
    const int ano = m_lancador.AnoATUAL.toInt();
    // The items of the period, and the regularisations of the year up to its end.
    const core::PeriodFilter periodo(
        dataDoTexto(dataini), dataDoTexto(datafim), QStringLiteral("INI"), QStringLiteral("FIM"));
    // The year is the launcher's, or the end date's if AnoATUAL isn't a positive number: a period
    // of 01.05 to 31.05.2018 gives 01.01 to 31.05.2018. Both filters bind FIM, which works because
    // their end date is the same; a different end would need another name.
    const core::PeriodFilter regularizacoes(QDate(ano > 0 ? ano : dataDoTexto(datafim).year(), 1, 1),
        dataDoTexto(datafim), QStringLiteral("JAN"), QStringLiteral("FIM"));
    periodo.bind(cds.params());
    regularizacoes.bind(cds.params());
    parametro(cds, QStringLiteral("ANO"), ano);
    // The halves of the union use C or R for the account, but both join DESCON as D. That is a
    // LEFT JOIN: with an entity given, items whose account has no DESCON record drop out, and
    // without one they stay with no bank.
    const auto filtros = [&](const QString &alias) {
        QString f;
        if (!CheckTodas)
            f += QStringLiteral(" AND %1.CONTA = :CONTA").arg(alias);
        if (CodEMP > 0)
            f += QStringLiteral(" AND D.EMPRESA = %1").arg(CodEMP);
        return f + infra::databaseFilter(dm, alias);
    };
    if (!CheckTodas)
        parametro(cds, QStringLiteral("CONTA"), EdConta.trimmed());
    // Shared by both halves so that the union's columns agree in order and type. With ANO 2018 an
    // item dated 2017 is 'ANT', and one of 2018 or later 'ATU'.
    const QString colunas = QStringLiteral(
        "CAST(IIF(EXTRACT(YEAR FROM %1.DATALANC) < :ANO, 'ANT', 'ATU') AS VARCHAR(3)) AS GRUPO, "
        "CAST(D.BANCO AS VARCHAR(3)) AS BANCO, CAST(D.CONTAC AS VARCHAR(16)) AS CONTAC, %1.DATALANC AS DATACONCILIA, "
        "CAST(%1.CONTA AS VARCHAR(12)) AS CONTA, CAST(%1.CHEQN AS VARCHAR(30)) AS CHEQN, "
        "CAST(%1.DESCRICAO AS VARCHAR(100)) AS DESCRICAO, ");
    // Column positions: 1 GRUPO, 2 BANCO, 3 CONTAC, 4 DATACONCILIA, 5 CONTA, 6 CHEQN. The 2018
    // layout groups by CONTAC and then GRUPO, the earlier one by GRUPO alone; another order would
    // split a group into pieces, each with its own header and subtotal.
    const QString ordem = quadro2018() ? QStringLiteral("3, 1, 2, 4, 5, 6") : QStringLiteral("1, 2, 3, 4, 5, 6");
    // The first half holds the items up to FIM with no regularisation from JAN to FIM, matched by
    // REG_ORIGEM and ORIGEM: one of 10.03 regularised on 20.04 is out of a report ending 31.05.
    // The second lists the regularisations whose DATAREF lies in the period, with note and date
    // but a NULL value, so the amounts are those of the first half. Each arg call belongs to the
    // literal before it, so the markers' numbering starts again in the second half.
    cds.setCommandText(QStringLiteral("SELECT ") + colunas.arg(QStringLiteral("C"))
        + QStringLiteral("CAST('' AS VARCHAR(8000)) AS NOTA_EXPLICATIVA, C.VALOR, CAST(NULL AS DATE) AS DATAREGULARIZA "
                         "FROM CONCILIACAO_QZ C LEFT JOIN DESCON D ON D.CONTA = C.CONTA%1 "
                         "WHERE C.TIPO IN (%2) AND C.DATAREF <= :FIM AND NOT EXISTS (SELECT 1 FROM REGULARIZACAO_QZ R "
                         "WHERE R.REG_ORIGEM = C.REG_ORIGEM AND R.ORIGEM = C.ORIGEM%3 "
                         "AND %4)%5 UNION ALL SELECT DISTINCT ")
              .arg(infra::sameDatabase(dm, u"D"_s, u"C"_s), tipos, infra::sameDatabase(dm, u"R"_s, u"C"_s),
                  regularizacoes.between(QStringLiteral("R.DATAREG")), filtros(QStringLiteral("C")))
        + colunas.arg(QStringLiteral("R"))
        + QStringLiteral("CAST(R.NOTA_EXPLICATIVA AS VARCHAR(8000)), CAST(NULL AS NUMERIC(15,2)), R.DATAREG "
                         "FROM REGULARIZACAO_QZ R LEFT JOIN DESCON D ON D.CONTA = R.CONTA%1 "
                         "WHERE R.TIPO IN (%2) AND %3%4 ORDER BY %5")
              .arg(infra::sameDatabase(dm, u"D"_s, u"R"_s), tipos, periodo.between(QStringLiteral("R.DATAREF")),
                  filtros(QStringLiteral("R")), ordem));
}

// Has to follow the same choice as relatorioAtual, because each layout reads one pipeline and that
// pipeline one data set.
platform::data::Dataset &TdmModelo2_D277::dadosAtuais()
{
    if (TIPO_QUADRO == u"Q1")
        return CdsQuadroI;
    if (TIPO_QUADRO == u"Q2")
        return CdsQuadroII;
    return cdsContas;
}

void TdmModelo2_D277::Imprimir(
    int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &DATAFim)
{
    // The balances are the launcher's end date's; the form's date goes to the layout's own data only.
    montaPrincipal(CodEMP, CheckTodas, EdConta, core::DataFinalSQL);
    // The query takes entity and dates as arguments, not from parametros; abreDados does read
    // parametros, so they must be filled before the base class runs.
    preparaParametros(CodEMP, RgParidade, DATAFim);
    TdmModelo::Imprimir();
}

void TdmModelo2_D277::IMPRIMIR_QUADROI(
    int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &dataini, const QString &datafim)
{
    montaQuadro(QStringLiteral("Q1"), CodEMP, CheckTodas, EdConta, dataini, datafim);
    preparaParametros(CodEMP, RgParidade, datafim);
    TdmModelo::Imprimir();
}

void TdmModelo2_D277::IMPRIMIR_QUADROII(
    int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &dataini, const QString &datafim)
{
    montaQuadro(QStringLiteral("Q2"), CodEMP, CheckTodas, EdConta, dataini, datafim);
    preparaParametros(CodEMP, RgParidade, datafim);
    TdmModelo::Imprimir();
}

void TdmModelo2_D277::abreDados()
{
    Layout &l = relatorioAtual().relatorio->layout();
    const int codEmp = parametros.CodEmp;
    l.setText(QStringLiteral("lblDelib277"), QStringLiteral("Modelo 2 da Deliberação KAVO-QZ nº 277/17"));
    l.setText(QStringLiteral("lblEntidade"), retornaEntidade277(dm, QStringLiteral("NOME"), codEmp));
    l.setText(QStringLiteral("lblMunicipio"), retornaEntidade277(dm, QStringLiteral("CIDADE"), codEmp));
    l.setText(QStringLiteral("lblExercicio"), QStringLiteral("Exercício: ") + m_lancador.AnoATUAL);
    // The fixed block carries the declaration in its own memo.
    const bool fixo = parametros.RgAssinaturas == 0;
    const bool quadro2018Atual = TIPO_QUADRO != u"Q0" && quadro2018();
    // The declaration shows in one place: the signature block's memo when the signature mode is 0,
    // else the memo named by rotuloDeclaracao. The names are those the layouts pass to
    // blocoTesoureiro. The earlier Quadros have mode 1 by now, set by ajustaQuadro.
    const QString memoBloco = quadro2018Atual ? QStringLiteral("ppMemo7") : QStringLiteral("ppMemo6");
    l.setText(memoBloco, textoDeclaracao(parametros.rgParidade));
    l.setVisible(memoBloco, fixo);
    l.setVisible(rotuloDeclaracao, !fixo);
    if (quadro2018Atual)
        l.setVisible(QStringLiteral("ppRgAssinaturasQI"), fixo);
    abre(dadosAtuais());
    // Needs the data set open, to know whether it has rows. Only the earlier Quadros are given
    // lblSemItens, hence the null test; the band is set both ways because the layout is reused
    // between prints.
    if (platform::report::Band *mensagem = l.bandOf(QStringLiteral("lblSemItens")))
        mensagem->visible = dadosAtuais().isEmpty();
}

QString TdmModelo2_D277::mensagemSemItens(int quadro)
{
    return quadro == 1 ? QStringLiteral("Nenhum débito pendente ou regularizado no período.")
                       : QStringLiteral("Nenhum crédito pendente ou regularizado no período.");
}

void TdmModelo2_D277::fechaDadosModelo()
{
    cdsContas.close();
    CdsQuadroI.close();
    CdsQuadroII.close();
}

Layout TdmModelo2_D277::layoutPrincipal()
{
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("Contas");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.components = cabecalho(largura, {});
    l.pageHeader.height = 38;
    // Bank, account, statement balance, debits (earlier, reference), credits (earlier, reference), ledger balance.
    const QList<double> x { 0, 20, 60, 100, 135, 170, 205, 240 };
    platform::report::Group banco;
    banco.name = QStringLiteral("GrupoBanco");
    banco.field = QStringLiteral("BANCO");
    banco.newPage = true;
    banco.header.type = platform::report::BandType::GroupHeader;
    banco.header.name = QStringLiteral("GroupHeaderBanco");
    banco.header.height = 15;
    QList<Component> &g = banco.header.components;
    // Writes through g into banco's header, so the titles have to be added before banco is copied
    // into l.groups.
    const auto titulo = [&g](const QString &nome, const QString &texto, const QRectF &rect) {
        Component t = layout::rotulo(nome, texto, rect, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        t.wordWrap = true;
        g.append(t);
    };
    titulo(QStringLiteral("lblBanco"), QStringLiteral("Banco"), { x[0], 1, 20, 13 });
    titulo(QStringLiteral("lblConta"), QStringLiteral("Conta Bancária"), { x[1], 1, 40, 13 });
    titulo(
        QStringLiteral("lblExtrato"), QStringLiteral("Saldo do Extrato Bancário em 31/12 (R$)"), { x[2], 1, 40, 13 });
    titulo(QStringLiteral("lblDebitos"), QStringLiteral("Débitos"), { x[3], 1, 70, 5 });
    titulo(QStringLiteral("lblDebAnt"), QStringLiteral("Exercícios Anteriores"), { x[3], 6, 35, 8 });
    titulo(QStringLiteral("lblDebAtu"), QStringLiteral("Exercício de Referência"), { x[4], 6, 35, 8 });
    titulo(QStringLiteral("lblCreditos"), QStringLiteral("Créditos"), { x[5], 1, 70, 5 });
    titulo(QStringLiteral("lblCredAnt"), QStringLiteral("Exercícios Anteriores"), { x[5], 6, 35, 8 });
    titulo(QStringLiteral("lblCredAtu"), QStringLiteral("Exercício de Referência"), { x[6], 6, 35, 8 });
    titulo(
        QStringLiteral("lblContabil"), QStringLiteral("Saldo Contábil em 31/12 (R$)"), { x[7], 1, largura - 240, 13 });
    g.append(layout::linha(QStringLiteral("ppLineGrupo"), { 0, 0.5, largura, 0 }));
    g.append(layout::linha(QStringLiteral("ppLineGrupo2"), { 0, 14.5, largura, 0 }));
    l.groups.append(banco);

    l.detail.height = 4.5;
    const QStringList campos { QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("EXTR"),
        QStringLiteral("DEBIT_ANT"), QStringLiteral("DEBIT"), QStringLiteral("CREDI_ANT"), QStringLiteral("CREDI"),
        QStringLiteral("CONTAB") };
    // campos runs parallel to x: a width is the distance to the next edge, and the last column
    // goes to the right margin, 284.3 - 240 = 44.3. From index 2 on the fields are amounts, masked
    // and aligned right.
    for (int i = 0; i < campos.size(); ++i) {
        const double w = (i + 1 < x.size() ? x[i + 1] : largura) - x[i];
        l.detail.components.append(layout::campo(QStringLiteral("db") + campos[i], {}, campos[i],
            { x[i] + 0.5, 0.5, w - 1, 3.6 }, i >= 2 ? infra::moneyMask : QString(), i >= 2 ? direita : centro));
    }
    QList<Component> &s = l.summary.components;
    s.append(layout::linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(layout::rotulo(
        QStringLiteral("lblTotalBancos"), QStringLiteral("Total Bancos em 31/12 (I)"), { 0, 1, 60, 4 }, 8, true));
    for (int i = 2; i < campos.size(); ++i) {
        const double w = (i + 1 < x.size() ? x[i + 1] : largura) - x[i];
        s.append(soma(QStringLiteral("vTot") + campos[i], campos[i], { x[i] + 0.5, 1, w - 1, 4 }));
    }
    s.append(layout::rotulo(
        QStringLiteral("lblEspecie"), QStringLiteral("Total em Espécie em 31/12 (II)"), { 0, 6, 80, 4 }, 8, true));
    s.append(layout::rotulo(QStringLiteral("lblEspecieValor"), QStringLiteral("0,00"),
        { x[7] + 0.5, 6, largura - 241, 4 }, 8, true, direita));
    s.append(layout::rotulo(QStringLiteral("lblDisponibilidades"),
        QStringLiteral("Total das Disponibilidades Financeiras (III = I + II)"), { 0, 11, 100, 4 }, 8, true));
    // The cash line above is a fixed 0,00, so III = I + II comes from summing CONTAB again; a cash
    // amount other than zero would have to enter here.
    s.append(soma(QStringLiteral("vTotDisponivel"), QStringLiteral("CONTAB"), { x[7] + 0.5, 11, largura - 241, 4 }));
    s.append(memo(QStringLiteral("ppMemo1"), { 0, 17, largura, 8 }));
    // altura counts from 26 and includes the memo: with 49, the last label goes to 76 and the band
    // is 81 high.
    const double altura = blocoTesoureiro(s, 26, largura, QStringLiteral("ppRgAssinaturas"), QStringLiteral("ppMemo6"));
    s.append(layout::rotulo(QStringLiteral("lblDelib277"), {}, { 0, 26 + altura + 1, largura, 4 }, 7));
    l.summary.height = 26 + altura + 6;
    return l;
}

Layout TdmModelo2_D277::layoutQuadro(int quadro, bool delib2018)
{
    Layout l;
    const QString numero = quadro == 1 ? QStringLiteral("I") : QStringLiteral("II");
    l.name = QStringLiteral("RelQuadro") + numero + (delib2018 ? QStringLiteral("_2018") : QString());
    l.pipeline = quadro == 1 ? QStringLiteral("PipeQuadroI") : QStringLiteral("PipeQuadroII");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.components = cabecalho(largura,
        quadro == 1 ? QStringLiteral("MODELO 2 - QUADRO I - DÉBITOS")
                    : QStringLiteral("MODELO 2 - QUADRO II - CRÉDITOS"));
    l.pageHeader.height = 38;
    // Added to l.groups before GrupoGrupo, so the account is the outer group and 'ANT' or 'ATU'
    // the inner one, matching the 2018 ORDER BY.
    if (delib2018) {
        platform::report::Group conta;
        conta.name = QStringLiteral("GrupoConta");
        conta.field = QStringLiteral("CONTAC");
        conta.keepTogether = true;
        conta.header.type = platform::report::BandType::GroupHeader;
        conta.header.name = QStringLiteral("GroupHeaderConta");
        conta.header.height = 6;
        conta.header.components = { layout::rotulo(QStringLiteral("lblBancoRot"), QStringLiteral("Banco"),
                                        { 0, 1, 14, 4 }, 8, true),
            layout::campo(QStringLiteral("dbBancoGrupo"), {}, QStringLiteral("BANCO"), { 14, 1, 20, 4 }),
            layout::rotulo(QStringLiteral("lblContaRot"), QStringLiteral("Conta Bancária"), { 40, 1, 28, 4 }, 8, true),
            layout::campo(QStringLiteral("dbContaGrupo"), {}, QStringLiteral("CONTAC"), { 68, 1, 60, 4 }) };
        l.groups.append(conta);
    }
    // Columns: (account,) date, document, nature, value, note, regularization date.
    QList<std::tuple<QString, QString, double, QString, Qt::Alignment>> cols;
    if (!delib2018)
        cols.append({ QStringLiteral("Conta Bancária"), QStringLiteral("CONTAC"), 30, QString(), centro });
    cols.append(
        { QStringLiteral("Data do Evento"), QStringLiteral("DATACONCILIA"), 22, QStringLiteral("dd/mm/yyyy"), centro });
    cols.append({ QStringLiteral("Número do Documento"), QStringLiteral("CHEQN"), 30, QString(), centro });
    cols.append({ quadro == 1 ? QStringLiteral("Natureza/Histórico do Débito")
                              : QStringLiteral("Natureza/Histórico do Crédito"),
        QStringLiteral("DESCRICAO"), delib2018 ? 80 : 70, QString(), Qt::AlignLeft | Qt::AlignTop });
    cols.append({ QStringLiteral("Valor (R$)"), QStringLiteral("VALOR"), 28, infra::moneyMask, direita });
    // Summed before the note is appended, since the note takes what is left of 284.3 after these
    // columns and the 26 of the last one: 284.3 - 160 - 26 = 98.3 in the 2018 form, 284.3 - 180 -
    // 26 = 78.3 in the earlier one.
    double usado = 0;
    for (const auto &c : cols)
        usado += std::get<2>(c);
    cols.append({ QStringLiteral("Nota Explicativa para Regularização"), QStringLiteral("NOTA_EXPLICATIVA"),
        largura - usado - 26, QString(), Qt::AlignLeft | Qt::AlignTop });
    cols.append({ QStringLiteral("Data da Regularização"), QStringLiteral("DATAREGULARIZA"), 26,
        QStringLiteral("dd/mm/yyyy"), centro });

    platform::report::Group grupo;
    grupo.name = QStringLiteral("GrupoGrupo");
    grupo.field = QStringLiteral("GRUPO");
    grupo.beforePrint = QStringLiteral("rotuloGrupo");
    grupo.header.type = platform::report::BandType::GroupHeader;
    grupo.header.name = QStringLiteral("GroupHeaderGrupo");
    grupo.header.height = 15;
    grupo.header.components.append(layout::rotulo(QStringLiteral("lblGrupo"), {}, { 0, 1, largura, 4 }, 8, true));
    grupo.footer.type = platform::report::BandType::GroupFooter;
    grupo.footer.name = QStringLiteral("GroupFooterGrupo");
    grupo.footer.height = 6;
    double x = 0;
    // Keeps the left edge of VALOR so that subtotal and total stand under it: 22 + 30 + 80 = 132
    // in the 2018 form, 30 + 22 + 30 + 70 = 152 in the earlier one. Their width of 27 is the
    // column's 28 less 1.
    double xValor = 0;
    for (const auto &[titulo, campo, w, mascara, alinhamento] : cols) {
        Component t = layout::rotulo(QStringLiteral("lblCol") + campo, titulo, { x + 0.5, 6, w - 1, 8 }, 7, true,
            Qt::AlignHCenter | Qt::AlignVCenter);
        t.wordWrap = true;
        grupo.header.components.append(t);
        Component d = layout::campo(
            QStringLiteral("db") + campo, {}, campo, { x + 0.5, 0.5, w - 1, 3.6 }, mascara, alinhamento);
        d.font.size = 7;
        // History and note wrap and stretch, so that a long text makes its row taller instead of
        // being cut.
        if (campo == u"DESCRICAO" || campo == u"NOTA_EXPLICATIVA") {
            d.type = ComponentType::Memo;
            d.wordWrap = true;
            d.stretch = true;
        }
        l.detail.components.append(d);
        if (campo == u"VALOR")
            xValor = x;
        x += w;
    }
    grupo.header.components.append(layout::linha(QStringLiteral("ppLineGrupo"), { 0, 14.5, largura, 0 }));
    grupo.footer.components
        = { layout::rotulo(QStringLiteral("lblSubtotal"), QStringLiteral("Subtotal"), { 0, 1, 40, 4 }, 8, true),
              soma(QStringLiteral("vSubtotal"), QStringLiteral("VALOR"), { xValor + 0.5, 1, 27, 4 },
                  QStringLiteral("GrupoGrupo")) };
    l.groups.append(grupo);
    l.detail.height = 4.5;

    QList<Component> &s = l.summary.components;
    s.append(layout::linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(layout::rotulo(QStringLiteral("lblTotal"), QStringLiteral("Total"), { 0, 1, 40, 4 }, 8, true));
    s.append(soma(QStringLiteral("vTotal"), QStringLiteral("VALOR"), { xValor + 0.5, 1, 27, 4 }));
    // ajustaQuadro builds these same names from its prefix, 4 or 2; change them together.
    const QString memoDecl = delib2018 ? QStringLiteral("ppMemo4") : QStringLiteral("ppMemo2");
    s.append(memo(memoDecl, { 0, 7, largura, 8 }));
    double altura = 0;
    if (delib2018) {
        altura = blocoTesoureiro(s, 16, largura, QStringLiteral("ppRgAssinaturasQI"), QStringLiteral("ppMemo7"));
    } else {
        altura = layout::blocoAssinaturas(s, 16, largura);
        // ajustaQuadro sets these Quadros to print the entity's regions, so the fixed block is
        // taken out of what blocoAssinaturas added.
        s.removeIf([](const Component &k) { return k.name == u"ppRgAssinaturas"; });
        for (Component &k : s) {
            if (k.name == u"ppRegionESQ2")
                k.visible = false;
        }
    }
    if (!delib2018) {
        // Without items the report opens with a message and prints blank.
        l.title.height = 10;
        l.title.visible = false;
        l.title.components.append(layout::rotulo(
            QStringLiteral("lblSemItens"), mensagemSemItens(quadro), { 0, 2, largura, 6 }, 10, true, centro));
    }
    const QString rodape = QStringLiteral("Quadro ") + numero
        + QStringLiteral(" - Modelo 2 da Deliberação KAVO-QZ nº 277/17")
        + (delib2018 ? QStringLiteral(" - Portaria 05/2018") : QString());
    // In both branches altura counts from 16, so one formula places the footer: with altura 40 it
    // goes to 57 and the band is 62 high.
    s.append(layout::rotulo(QStringLiteral("lblRodapeQuadro"), rodape, { 0, 16 + altura + 1, largura, 4 }, 7));
    l.summary.height = 16 + altura + 6;
    return l;
}

} // namespace reports::d277
