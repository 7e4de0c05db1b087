/*
 * Loads small sets of rows and checks what models 6, 10 and 11 compute and print from them. A test
 * creates an Entidades285 with its rows, builds a model on core::dm(), fills parametros, calls
 * Prepara, reads the datasets or renders Relatorio, and ends with fechaDados. Parameters have to
 * be set before Prepara, since the queries and the layout depend on them. The rows mix amounts
 * that count with ones that must stay out: the same keys in database 2, dates outside 2024, other
 * kinds of contract or asset, and extra-budget lines. Their amounts differ, so a wrong sum points
 * to the row that slipped in.
 */
#include "entidades285.h"

#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/d285/udmmodeloroyaltiespresal_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include <gtest/gtest.h>

using namespace reports::d285;

namespace {

// Health (635) and education (573) budget lines, with look-alike rows of database 2 first (commitment 5's line and
// payment on its sub-commitment, a receipt of its own revenue line, too); commitment 5 has two rows (500 + 100) on an
// education line, liquidated 200 and paid 150.
const QString royalties = QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, GRUPO) VALUES (-1, 2, 10, 1, 'N', '10635000', '1');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 2, 1, 10, '2024-02-01', 9000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 2, 1, 1, '2024-02-05', 9000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, GRUPO) VALUES (-5, 2, 11, 2, 'N', '10573000', '3');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-6, 2, 5, 11, '2024-04-01', 9999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-5, 2, 5, 1, '2024-04-05', 9999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-3, 2, 5, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-6, 2, 5, 2, '2024-04-10', 9999);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN) VALUES (9012, 2, 20, 1, 'N', '17050635');
INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTREC, VAREC) VALUES (-5, 2, 9012, '2024-05-01', 99);
INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTREC, VAREC) VALUES (-1, 2, 9010, '2024-05-01', 9);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, GRUPO) VALUES (-2, 1, 10, 1, 'N', '10635000', '1');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, GRUPO) VALUES (-3, 1, 11, 2, 'N', '10573000', '3');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, GRUPO) VALUES (-4, 1, 12, 1, 'S', '10635000', '1');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-2, 1, 1, 10, '2024-02-01', 1000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, FONTE_STN) VALUES (-3, 1, 2, 11, '2024-03-01', 500, '10635000');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-4, 1, 3, 10, '2023-12-01', 200);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-5, 1, 4, 12, '2024-02-01', 70);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 1, 1, '2024-02-05', 1000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-3, 1, 3, 1, '2024-01-10', 200);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-1, 1, 3, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 1, 3, 2, '2024-01-20', 200);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (6, 1, 5, 11, '2024-04-01', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (7, 1, 5, 11, '2024-04-02', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-4, 1, 5, 1, '2024-04-05', 200);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-2, 1, 5, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-5, 1, 5, 2, '2024-04-10', 150);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN) VALUES (9010, 1, 20, 1, 'N', '17050635');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN) VALUES (9011, 1, 21, 1, 'S', '17050635');
INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTREC, VAREC) VALUES (-2, 1, 9010, '2024-05-01', 3000);
INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTREC, VAREC) VALUES (-3, 1, 9011, '2024-05-01', 400);
INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTREC, VAREC) VALUES (-4, 1, 9010, '2025-01-02', 50);
)");

// The asset register: land and building movements, an asset without address or movements, one incorporated
// before the period and one that is not real estate; a look-alike of database 2 first, and database 2's land and
// building movements of the same asset key.
const QString imoveis = QStringLiteral(R"(
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, EMPRESA_PAT, CODIGO_CPL_PAT, DATAE_PAT, PROPRI_PAT) VALUES (201, 2, 1, '123210100', '2024-05-01', 'OUTRA BASE');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, FK_PT_CADPAT, CODIGO_CPL_MOV, DATA_MOV, VALOR_MOV) VALUES (-1, 2, 202, '123210104', '2024-12-01', 99999);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, FK_PT_CADPAT, CODIGO_CPL_MOV, DATA_MOV, VALOR_MOV) VALUES (-5, 2, 202, '123210201', '2024-12-02', 88888);
INSERT INTO PT_CADPATS (PK_PT_CADPATS, DB, CODIGO_SET, NOSET_SET) VALUES (-1, 2, '01', 'OUTRO SETOR');
INSERT INTO PT_CADPATS (PK_PT_CADPATS, DB, CODIGO_SET, NOSET_SET) VALUES (-2, 1, '01', 'SECRETARIA DE EDUCACAO');
INSERT INTO CADRUA (PK_CADRUA, DB, CODIGO, DESCRICAO) VALUES (-1, 1, 7, 'RUA DAS FLORES');
INSERT INTO CADBAIRRO (PK_CADBAIRRO, DB, CODIGO, DESCRICAO) VALUES (-1, 1, 3, 'CENTRO');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-1, 1, '123210101', 'TERRENOS');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, EMPRESA_PAT, CODIGO_CPL_PAT, FK_CADRUA, CODIGO_RUA_PAT, NUMERO_RUA_PAT, COMP_RUA_PAT, FK_CADBAIRRO, CIDADE_PAT, UF_PAT, PROPRI_PAT, NESCR_PAT, IMOVEL_TOMBADO_PAT, DATAE_PAT, IMOVEL_AFETACAO_PAT, IMOVEL_INSTR_JURIDICO_PAT, CODIGO_SET_ATU_PAT, DTLAN_PAT)
  VALUES (202, 1, 1, '123210101', -1, 7, '10', 'CASA', -1, 'SAO JOSE', 'QZ', 'MUNICIPIO', 'E-55', 'S', '2024-03-01', 'USO ESPECIAL', 'ESCRITURA', '01', '2024-06-01');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, FK_PT_CADPAT, CODIGO_CPL_MOV, DATA_MOV, VALOR_MOV) VALUES (-2, 1, 202, '123210104', '2024-04-01', 1000);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, FK_PT_CADPAT, CODIGO_CPL_MOV, DATA_MOV, VALOR_MOV) VALUES (-3, 1, 202, '123210104', '2024-07-01', 500);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, FK_PT_CADPAT, CODIGO_CPL_MOV, DATA_MOV, VALOR_MOV) VALUES (-4, 1, 202, '123210201', '2024-05-01', 2500.50);
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, EMPRESA_PAT, CODIGO_CPL_PAT, NUMERO_RUA_PAT, FK_CADBAIRRO, OUTGT_PAT, PROPRI_PAT, NREGIS_PAT, NESCR_PAT, IMOVEL_TOMBADO_PAT, DATAE_PAT)
  VALUES (203, 1, 2, '123210102', '5', -1, 'ESTADO', 'MUNICIPIO', 'R-1', 'E-1', 'N', '2024-08-01');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, EMPRESA_PAT, CODIGO_CPL_PAT, DATAE_PAT, PROPRI_PAT) VALUES (204, 1, 1, '123210103', '2023-12-31', 'ANTERIOR');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, EMPRESA_PAT, CODIGO_CPL_PAT, DATAE_PAT, PROPRI_PAT) VALUES (205, 1, 1, '115610000', '2024-03-01', 'MOVEL');
/* Database 2's title of the land account. */
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-2, 2, '123210101', 'TERRENOS DA OUTRA BASE');
)");

// Consortium contracts: kinds 33 to 38 signed in the period, amendments before and after its end, payments in
// and after it; a look-alike of database 2 first.
const QString consorcios = QStringLiteral(R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (9002, 2, 1, 'OUTRO CONSORCIO', '99');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (9001, 1, 1, 'CONSORCIO DE SAUDE', '11.222.333/0001-44');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPO_CONTRATO, TIPOCO, CODIGO, DTASSI, FK_CODIF, VALCON) VALUES (9101, 2, 1, 'P', '33', 'X-99', '2024-02-01', 9002, 5);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPO_CONTRATO, TIPOCO, CODIGO, DTASSI, FK_CODIF, VALCON) VALUES (9102, 1, 1, 'P', '35', '01/2024', '2024-02-01', 9001, 12000);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPO_CONTRATO, TIPOCO, CODIGO, DTASSI, FK_CODIF, VALCON) VALUES (9103, 1, 2, 'P', '38', '02/2024', '2024-03-01', 9001, 6000);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPO_CONTRATO, TIPOCO, CODIGO, DTASSI, FK_CODIF, VALCON) VALUES (9104, 1, 1, 'P', '39', '03/2024', '2024-03-01', 9001, 100);
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPO_CONTRATO, TIPOCO, CODIGO, DTASSI, FK_CODIF, VALCON) VALUES (9105, 1, 1, 'P', '33', '04/2023', '2023-12-01', 9001, 100);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, FK_CONTRATOS, DTLAN, VALOR) VALUES (-1, 1, 9102, '2024-06-01', 3000);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, FK_CONTRATOS, DTLAN, VALOR) VALUES (-2, 1, 9102, '2025-01-10', 1000);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, FK_CONTRATOS, DTLAN, VALOR) VALUES (-3, 1, 9102, '2024-07-01', NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_CONTRATOS) VALUES (9211, 2, 10, 9102);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, DTLAN, VALOR) VALUES (-3, 2, 10, '2024-04-01', 888);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_CONTRATOS) VALUES (9210, 1, 10, 9102);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_CONTRATOS) VALUES (9212, 1, 12, 9105);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, DTLAN, VALOR) VALUES (-1, 1, 10, '2024-04-01', 2000);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, DTLAN, VALOR) VALUES (-2, 1, 10, '2025-01-05', 777);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, DTLAN, VALOR) VALUES (-4, 1, 12, '2024-04-01', 300);
)");

// Fixes two decimal places so that amounts can be compared as text whatever scale the field has:
// 1500 reads 1500.00 and 2500.5 reads 2500.50.
QString valor(const platform::data::Field &campo)
{
    return campo.value().toDecimal(2).toString();
}

} // namespace

TEST(Modelo6, LinesByFundSourceAndNatureAndTheReceiptOfTheSessionsDatabase)
{
    // Declared before any model, so it is destroyed after them: locals go in reverse order, and
    // the models built on core::dm() are gone before the rows' owner is.
    Entidades285 base(royalties);
    // Runs the whole cycle for one entity with a model of its own, so that no dataset or parameter
    // of an earlier call remains. It returns one text per line of the expense dataset, as "GRUPO2
    // committed liquidated paid" in the dataset's own order, and passes the receipt back through
    // the pointer.
    const auto linhas = [](int codEmp, QString *recebido) {
        TdmRecursosRoyaltiesPreSal_D285_2023 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        Entidades285::parametrosPadrao(modelo.parametros, codEmp);
        modelo.Prepara();
        QStringList lista;
        auto &cds = modelo.CdsDespesaPreSal;
        for (cds.first(); !cds.eof(); cds.next())
            lista.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(cds.fieldValue(QStringLiteral("GRUPO2")).toInt())
                             .arg(valor(cds.fieldByName(QStringLiteral("EMPENHADO"))),
                                 valor(cds.fieldByName(QStringLiteral("LIQUIDADO"))),
                                 valor(cds.fieldByName(QStringLiteral("PAGO")))));
        *recebido = modelo.CdsReceitaPreSal.fieldValue(QStringLiteral("DESCRICAO")).toString() + u' '
            + valor(modelo.CdsReceitaPreSal.fieldByName(QStringLiteral("VALOR_RECEBIDO")));
        // Closed only now, when the amounts are already strings; lista and *recebido do not depend
        // on the datasets any more.
        modelo.fechaDados();
        return lista;
    };
    // Overwritten by each call of linhas, so a check of it has to come after the call it belongs
    // to and before the next one.
    QString recebido;
    // The commitment's own source (635) wins over its line's (573); a commitment of the earlier exercise shows
    // only as liquidated and paid; extra-budget lines never count.
    EXPECT_EQ(linhas(0, &recebido),
        QStringList({ u"10 1000.00 1200.00 200.00"_qs, u"11 500.00 0.00 0.00"_qs, u"12 1500.00 1200.00 200.00"_qs,
            u"13 0.00 0.00 0.00"_qs, u"14 600.00 200.00 150.00"_qs, u"15 600.00 200.00 150.00"_qs }));
    // Of the receipts only the 3000 counts: 400 stands on an extra-budget revenue line, 50 is
    // dated January 2025, and 9 and 99 belong to database 2.
    EXPECT_EQ(recebido, u"VALOR RECEBIDO EM 2026 3000.00"_qs);
    EXPECT_EQ(linhas(2, &recebido),
        QStringList({ u"10 0.00 0.00 0.00"_qs, u"11 500.00 0.00 0.00"_qs, u"12 500.00 0.00 0.00"_qs,
            u"13 0.00 0.00 0.00"_qs, u"14 600.00 200.00 150.00"_qs, u"15 600.00 200.00 150.00"_qs }));
    // The only revenue line that counts belongs to entity 1, so for entity 2 the receipt is a zero
    // amount and the row is still there.
    EXPECT_EQ(recebido, u"VALOR RECEBIDO EM 2026 0.00"_qs);
}

TEST(Modelo6, PrintsTheReceiptTheAreasAndTheFixedSignatureBlock)
{
    Entidades285 base(royalties);
    TdmRecursosRoyaltiesPreSal_D285_2023 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    Entidades285::parametrosPadrao(modelo.parametros, 1);
    // Choice 0 prints the fixed signature block instead of the regions, which is why
    // ppFixoContCrcV is expected below and the title of the right region is not.
    modelo.parametros.RgAssinaturas = 0;
    // Choice 1 selects the declaration that the figures do not agree, looked for in ppMemo3 below.
    modelo.parametros.rgParidade = 1;
    modelo.Prepara();
    EXPECT_EQ(modelo.Relatorio.name(), u"RelatorioPreSal"_qs);
    const platform::report::Document documento = modelo.Relatorio.render();
    const QStringList textos = Entidades285::textos(documento);
    // Each entry reads "component=printed text", so a check fails when the right text comes out of
    // the wrong component. Amounts are in their printed form here: 3.000,00 where the dataset gave
    // 3000.00.
    for (const QString &esperado :
        { u"lblTit=MODELO 6 - DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"_qs,
            u"ppEntidade2=PREFEITURA"_qs, u"dbValorRecebido=3.000,00"_qs, u"dbEMPENHADO=1.000,00"_qs,
            u"dbDescricaoArea=Aplicação de Recursos (Royalties Pré-Sal) na Educação"_qs,
            u"DtFinal2=CIDADE 1/RJ, 31 de dezembro de 2024."_qs, u"ppFixoContCrcV=QZ-123"_qs,
            u"LReferencia1=Período: 01/01/2024 até 31/12/2024"_qs })
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(u'\n').toStdString();
    // The declaration is wider than one line and comes back as several texts, so they are joined
    // with spaces before the search.
    EXPECT_TRUE(Entidades285::textosDe(documento, u"ppMemo3"_qs).join(u' ').contains(u"não guardam paridade"_qs));
    EXPECT_TRUE(Entidades285::textosDe(documento, u"ppRegionDIR2Tit"_qs).isEmpty());
    EXPECT_EQ(Entidades285::textosDe(documento, u"dbDescricao2"_qs),
        QStringList({ u"Pessoal"_qs, u"Outras"_qs, u"Total"_qs, u"Pessoal"_qs, u"Outras"_qs, u"Total"_qs }));
    modelo.fechaDados();
}

// Two of the four assets of database 1 qualify. Asset 204 is dated 31/12/2023, the day before the
// period starts, and the account of asset 205 does not begin with 1232 as those of the others do.
// The land and building movements that database 2 holds under key 202 would raise the values and
// move the valuation dates to December if they were joined by key alone.
TEST(Modelo10, ImmovableAssetsOfThePeriodWithTheirLandAndBuildingValues)
{
    Entidades285 base(imoveis);
    TdmModeloBensPatrimoniaisImoveis_D285_2024 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    Entidades285::parametrosPadrao(modelo.parametros, 0);
    modelo.Prepara();
    QStringList linhas;
    auto &q = modelo.qryRelatorio;
    for (q.first(); !q.eof(); q.next()) {
        QStringList l;
        for (const char *c : { "CODIGO_CPL_PAT", "TITCO", "DESCRICAOLOGRADOUROCOMPLETO", "MUNICIPIO", "PROPRIETARIO",
                 "N_RGI", "IMOVEL_TOMBADO_PAT", "ATUAL_OCUPANTE", "DTULT_AVAL_TERR", "DTULT_AVAL_EDIF" })
            l.append(q.fieldValue(QString::fromLatin1(c)).toString());
        // Land and building values come from movements on different accounts: the two on 123210104
        // give 1000 + 500 = 1500.00 with the later date, 01/07/2024, and the one on 123210201
        // gives 2500.50.
        l.append(valor(q.fieldByName(u"VALOR_ATUAL_TERR"_qs)));
        l.append(valor(q.fieldByName(u"VALOR_ATUAL_EDIF"_qs)));
        linhas.append(l.join(u'|'));
    }
    // Sorted here, so the comparison does not depend on the order in which the query returns the
    // assets.
    linhas.sort();
    // The first asset has no registry number, so N_RGI falls back to its deed E-55, while the
    // second has both and shows R-1. The second also shows ESTADO from OUTGT_PAT rather than its
    // PROPRI_PAT. With a house number and district but no street its address stays empty, and
    // without movements its dates are empty and its values 0.00.
    EXPECT_EQ(linhas,
        QStringList({ u"123210101|TERRENOS|RUA DAS FLORES,10,CASA,CENTRO,SAO JOSE|SAO JOSE-QZ|MUNICIPIO|E-55|Sim|"
                      "SECRETARIA DE EDUCACAO|2024-07-01|2024-05-01|1500.00|2500.50"_qs,
            u"123210102||||ESTADO|R-1|Não||||0.00|0.00"_qs }));

    const platform::report::Document documento = modelo.Relatorio.render();
    const QStringList textos = Entidades285::textos(documento);
    for (const QString &esperado : { u"ppANEXO=MODELO 10 - RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"_qs,
             u"ppPERIODO=Período: 01/01/2024 até 31/12/2024"_qs, u"ppEntidade2=CLIENTE 1"_qs,
             u"dbVALOR_ATUAL_EDIF=2.500,50"_qs, u"dbDTULT_AVAL_TERR=01/07/2024"_qs, u"lblCol4=N° RGI"_qs,
             u"ppRegionDIR2Tit=Elaborado por"_qs })
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(u'\n').toStdString();
    EXPECT_FALSE(textos.join(u'\n').contains(u"31 de dezembro"_qs)); // no place-and-date line
    // Every column heading prints whole, no word of it broken or beyond its column.
    int colunas = 0;
    // Has no upper limit: the headings are numbered without a gap from lblCol1, and the first
    // number the layout does not know ends the loop.
    for (int i = 1;; ++i) {
        const QString componente = u"lblCol%1"_qs.arg(i);
        const platform::report::Component *rotulo = modelo.Relatorio.layout().component(componente);
        if (!rotulo)
            break;
        ++colunas;
        // One text for each printed line of the heading, so a wrapped heading gives several.
        const QStringList linhas = Entidades285::textosDe(documento, componente);
        // Joining with spaces restores the heading only if it was broken between words; a word
        // split over two lines would gain a space and no longer match. The loop below then names
        // the piece that is not a word of the heading.
        EXPECT_EQ(linhas.join(u' '), rotulo->text) << i;
        for (const QString &linha : linhas) {
            for (const QString &palavra : linha.split(u' '))
                EXPECT_TRUE(rotulo->text.split(u' ').contains(palavra)) << palavra.toStdString();
        }
    }
    // Guards the loop itself: if lblCol1 were missing it would end at once, with no heading
    // checked and no failure.
    EXPECT_EQ(colunas, 13);
    modelo.fechaDados();

    // A second model for entity 2, made after the first one's data was closed. Only asset 203
    // belongs to that entity, so one record has to remain.
    TdmModeloBensPatrimoniaisImoveis_D285_2024 entidade2(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    Entidades285::parametrosPadrao(entidade2.parametros, 2);
    entidade2.Prepara();
    EXPECT_EQ(entidade2.qryRelatorio.recordCount(), 1);
    EXPECT_EQ(entidade2.qryRelatorio.fieldValue(u"CODIGO_CPL_PAT"_qs).toString(), u"123210102"_qs);
    entidade2.fechaDados();
}

// Contracts count by kind and by signing date: 9102 (kind 35) and 9103 (kind 38) qualify, 9104 is
// of kind 39 and 9105 was signed in December 2023. Contract X-99 belongs to database 2, as does
// the supplier named OUTRO CONSORCIO.
TEST(Modelo11, ConsortiumContractsOfThePeriodWithAgreedAndTransferredAmounts)
{
    Entidades285 base(consorcios);
    TdmModeloRepassesConsorcios_D285_2025 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    Entidades285::parametrosPadrao(modelo.parametros, 0);
    modelo.Prepara();
    QStringList contratos;
    for (modelo.qryRelatorio.first(); !modelo.qryRelatorio.eof(); modelo.qryRelatorio.next())
        contratos.append(modelo.qryRelatorio.fieldValue(u"CONTRATO"_qs).toString() + u'|'
            + modelo.qryRelatorio.fieldValue(u"CONSORCIOCNPJ"_qs).toString() + u'|'
            + modelo.qryRelatorio.fieldValue(u"CONSORCIONOME"_qs).toString());
    EXPECT_EQ(contratos,
        QStringList({ u"01/2024|11.222.333/0001-44|CONSORCIO DE SAUDE"_qs,
            u"02/2024|11.222.333/0001-44|CONSORCIO DE SAUDE"_qs }));
    QStringList valores;
    auto &q2 = modelo.qryRelatorio2;
    for (q2.first(); !q2.eof(); q2.next())
        valores.append(q2.fieldValue(u"CONTRATO"_qs).toString() + u' ' + valor(q2.fieldByName(u"VALCON"_qs)) + u' '
            + valor(q2.fieldByName(u"VAPAG"_qs)));
    // The agreed amount of 01/2024 is 12000 plus the amendment of 3000 = 15000; the amendment of
    // 2025 is left out, and the one with a null amount must not turn the sum into null. Of its
    // payments only the 2000 counts, because 777 was paid in 2025 and 888 is in database 2.
    // Contract 02/2024 has neither amendments nor payments and still shows 6000 and 0.00.
    EXPECT_EQ(valores, QStringList({ u"01/2024 15000.00 2000.00"_qs, u"02/2024 6000.00 0.00"_qs }));

    const platform::report::Document documento = modelo.Relatorio.render();
    const QStringList textos = Entidades285::textos(documento);
    for (const QString &esperado :
        { u"ppANEXO=MODELO 11 - DEMONSTRATIVO DE OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"_qs,
            u"lblRelacao=RELAÇÃO DOS CONSÓRCIOS PÚBLICOS DOS QUAIS O ENTE É PARTÍCIPE"_qs, u"dbVALCON=15.000,00"_qs,
            u"dbVAPAG=0,00"_qs, u"lblSimNao=[SIM/NÃO]"_qs,
            u"lblNotaExplicativa=Nota Explicativa [Justificar o repasse a menor]:"_qs, u"dbNome=CONSORCIO DE SAUDE"_qs,
            u"ppRegionDIR2Tit=Elaborado por"_qs })
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(u'\n').toStdString();
    // The consortia come above the transfers.
    double topoConsorcio = 0;
    double topoRepasse = 0;
    for (const platform::report::PageItem &item : documento.pages.front().items) {
        if (item.component == u"dbContrato1" && topoConsorcio == 0)
            topoConsorcio = item.rect.top();
        // Taken from the first page only, like the position above, so both are measured from the
        // same page's top.
        if (item.component == u"lblNumContrato2")
            topoRepasse = item.rect.top();
    }
    EXPECT_GT(topoRepasse, topoConsorcio);
    modelo.fechaDados();

    // An entity without signatures (the launcher hands every flag off) prints no signature at all.
    TdmModeloRepassesConsorcios_D285_2025 entidade2(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    Entidades285::parametrosPadrao(entidade2.parametros, 2);
    // Has to be cleared after parametrosPadrao and before Prepara. The print above, made with the
    // default parameters, carries "Elaborado por" in this region.
    entidade2.parametros.RegiaoDIR = false;
    entidade2.Prepara();
    EXPECT_EQ(entidade2.qryRelatorio2.recordCount(), 1);
    EXPECT_EQ(entidade2.qryRelatorio2.fieldValue(u"CONTRATO"_qs).toString(), u"02/2024"_qs);
    // All printed texts in one string, so a caption is found whichever component printed it.
    const QString semAssinaturas = Entidades285::textos(entidade2.Relatorio.render()).join(u'\n');
    for (const QString &ausente :
        { u"Visto por"_qs, u"Conferido por"_qs, u"Elaborado por"_qs, u"Prefeito Municipal:"_qs })
        EXPECT_FALSE(semAssinaturas.contains(ausente)) << ausente.toStdString();
    // Shows that the page did print the entity's contract, so the missing captions are not the
    // result of an empty document.
    EXPECT_TRUE(semAssinaturas.contains(u"dbContrato2=02/2024"_qs));
    entidade2.fechaDados();
}
