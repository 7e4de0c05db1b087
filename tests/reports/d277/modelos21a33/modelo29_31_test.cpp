#include "modelos277_fixture.h"

#include "reports/d277/modelos21a33/udmmodelo26_d277.h"
#include "reports/d277/modelos21a33/udmmodelo29_d277.h"
#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "platform/os/abort.h"

using reports::d277::TdmModelo29_D277;
using reports::d277::TdmModelo31_D277;

namespace {

// The patrimony register: a chair and a table (asset 10 and 11) of the prefecture's and the chamber's locations,
// asset 12 whose class has no depreciation class; database 2 holds an asset 10 whose movements would change the
// figures (its latest entry in another account, before the exercise and in it), and a sector, a department and
// write-off reasons of the same codes.
class Patrimonio : public Modelos277
{
protected:
    Patrimonio()
    {
        installation.load(QStringLiteral(R"(
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-1, 2, '123110101', 'OUTRA BASE');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, CODIGO_PAT, DISCR_PAT, CODIGO_CPL_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) VALUES (-1, 2, 10, 'OUTRA BASE', '123110101', 1, 'S1');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-1, 2, 1, 10, 'A', 7777, '2024-02-01', '2024-02-01', 'N', '123110101');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-2, 2, 2, 10, 'B', -999, '2024-05-01', '2024-05-01', 'N');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-9, 2, '123199999', 'OUTRA BASE');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-11, 2, 9, 10, 'A', 1, '2024-11-30', '2024-11-30', 'N', '123199999');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-15, 2, 13, 10, 'A', 1, '2023-12-30', '2023-12-30', 'N', '123199999');
INSERT INTO PT_CADPATD (PK_PT_CADPATD, DB, CODIGO_DES, NAUNI_DES, EMPRESA_DES) VALUES (-3, 2, 1, 'OUTRA BASE', 1);
INSERT INTO PT_CADPATS (PK_PT_CADPATS, DB, CODIGO_SET, NOSET_SET, CODIGO_DES_SET, EMPRESA_SET) VALUES (-3, 2, 'S1', 'OUTRA BASE', 1, 1);
INSERT INTO PT_CADBAI (PK_PT_CADBAI, DB, CODIGO_BAI, DESCRICAO_BAI) VALUES (-3, 2, 1, 'OUTRA BASE');
INSERT INTO PT_CADBAI (PK_PT_CADBAI, DB, CODIGO_BAI, DESCRICAO_BAI) VALUES (-4, 2, 2, 'OUTRA BASE');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-2, 1, '123110101', 'MOVEIS E UTENSILIOS');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-3, 1, '123199999', 'OUTROS BENS MOVEIS');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-4, 1, '123210101', 'EDIFICIOS');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO) VALUES (-5, 1, '123810101', 'DEPRECIACAO ACUMULADA - MOVEIS');
INSERT INTO PT_CADPATD (PK_PT_CADPATD, DB, CODIGO_DES, NAUNI_DES, EMPRESA_DES) VALUES (-1, 1, 1, 'ADMINISTRACAO', 1);
INSERT INTO PT_CADPATD (PK_PT_CADPATD, DB, CODIGO_DES, NAUNI_DES, EMPRESA_DES) VALUES (-2, 1, 2, 'LEGISLATIVO', 2);
INSERT INTO PT_CADPATS (PK_PT_CADPATS, DB, CODIGO_SET, NOSET_SET, CODIGO_DES_SET, EMPRESA_SET) VALUES (-1, 1, 'S1', 'GABINETE', 1, 1);
INSERT INTO PT_CADPATS (PK_PT_CADPATS, DB, CODIGO_SET, NOSET_SET, CODIGO_DES_SET, EMPRESA_SET) VALUES (-2, 1, 'S2', 'PLENARIO', 2, 2);
INSERT INTO PT_CADBAI (PK_PT_CADBAI, DB, CODIGO_BAI, DESCRICAO_BAI) VALUES (-1, 1, 1, 'INSERVIVEL');
INSERT INTO PT_CADBAI (PK_PT_CADBAI, DB, CODIGO_BAI, DESCRICAO_BAI) VALUES (-2, 1, 2, 'DOACAO');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, CODIGO_CPL_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT, CODIGO_BAI_PAT) VALUES (-2, 1, 10, 1, '000010', 'CADEIRA', '123110101', 1, 'S1', 2);
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, CODIGO_CPL_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) VALUES (-3, 1, 11, 1, '000011', 'MESA', '123210101', 2, 'S2');
INSERT INTO PT_CADPAT (PK_PT_CADPAT, DB, CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, CODIGO_CPL_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) VALUES (-4, 1, 12, 1, '000012', 'ARMARIO', '123199999', 1, 'S1');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-3, 1, 1, 10, 'A', 1000, '2023-06-01', '2023-06-01', 'N', '123110101');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-4, 1, 2, 10, 'R', -100, '2023-12-31', '2023-12-31', 'S');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-5, 1, 3, 10, 'A', 500, '2024-02-01', '2023-12-20', 'N', '123110101');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-6, 1, 4, 10, 'R', 200, '2024-06-01', '2024-06-01', 'N');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-7, 1, 5, 10, 'R', -50, '2024-12-31', '2024-12-31', 'S');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_BAI_MOV) VALUES (-8, 1, 6, 10, 'B', -100, '2024-03-10', '2024-03-10', 'N', 1);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-9, 1, 7, 10, 'B', -50, '2024-08-10', '2024-08-10', 'N');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-10, 1, 8, 10, 'B', -25, '2025-01-10', '2025-01-10', 'N');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-11, 1, 9, 11, 'A', 2000, '2024-03-01', '2024-03-01', 'N', '123210101');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_BAI_MOV) VALUES (-12, 1, 10, 11, 'B', -300, '2024-04-01', '2024-04-01', 'N', 1);
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV, CODIGO_CPL_MOV) VALUES (-13, 1, 11, 12, 'A', 100, '2023-01-01', '2023-01-01', 'N', '123199999');
INSERT INTO PT_MOVBEM (PK_PT_MOVBEM, DB, CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, DT_CONTABIL, DEPRECIACAO_MOV) VALUES (-14, 1, 12, 12, 'R', -10, '2024-05-01', '2024-05-01', 'S');
UPDATE PT_MOVBEM M SET FK_PT_CADPAT = (SELECT P.PK_PT_CADPAT FROM PT_CADPAT P WHERE P.CODIGO_PAT = M.CODIGO_PAT_MOV AND P.DB = M.DB),
    EMPRESA_MOV = (SELECT P.EMPRESA_PAT FROM PT_CADPAT P WHERE P.CODIGO_PAT = M.CODIGO_PAT_MOV AND P.DB = M.DB);
UPDATE PT_CADPAT SET DATAE_PAT = '2023-06-01', DT_CONTABIL = '2023-06-01', DTLAN_PAT = '2024-06-01' WHERE CODIGO_PAT = 10;
UPDATE PT_CADPAT SET DATAE_PAT = '2024-03-01', DT_CONTABIL = '2024-03-01' WHERE CODIGO_PAT = 11;
UPDATE PT_CADPAT SET DATAE_PAT = '2023-01-01', DT_CONTABIL = '2023-01-01', DTPAG_PAT = '2025-01-10' WHERE CODIGO_PAT = 12;
COMMIT;
)"));
    }

    // "entity class title opening acquisitions write-offs revaluations-in revaluations-out closing".
    static QStringList linhas(platform::data::Dataset &cds)
    {
        QStringList result;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList l { cds.fieldValue(QStringLiteral("EMPRESA")).toString(),
                cds.fieldValue(QStringLiteral("BALCO")).toString(),
                cds.fieldValue(QStringLiteral("TITCO")).toString() };
            for (const char *f :
                { "SALDO_ANTERIOR", "ENTRADAS0", "SAIDAS", "ENTRADAS_REAV", "SAIDAS_REAV", "SALDO_ATUAL" })
                l.append(QString::number(cds.fieldValue(QString::fromLatin1(f)).toDouble()));
            result.append(l.join(u'|'));
        }
        return result;
    }

    std::unique_ptr<TdmModelo29_D277> modelo29(int codEmp, int tipo, int opcao = 0)
    {
        auto m = std::make_unique<TdmModelo29_D277>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        m->parametros = parametros(codEmp);
        m->ckTipoRelatorio = tipo;
        m->cbOpcao = opcao;
        m->Prepara();
        return m;
    }
};

} // namespace

TEST_F(Patrimonio, AnalyticMovementPerClassWithDepreciationClasses)
{
    auto m = modelo29(1, 1);
    EXPECT_EQ(linhas(m->cdsResumo),
        QStringList({ QStringLiteral("1|||0|0|0|0|10|-10"), // a depreciation of a class without its own
            QStringLiteral("1|123110101|MOVEIS E UTENSILIOS|1000|500|150|200|0|1550"),
            QStringLiteral("1|123199999|OUTROS BENS MOVEIS|100|0|0|0|0|100"),
            QStringLiteral("1|123810101|DEPRECIACAO ACUMULADA - MOVEIS|-100|0|0|0|50|-150") }));
    const platform::report::Document documento = m->Relatorio.render();
    EXPECT_EQ(textos(documento, QStringLiteral("vTotSALDO_ATUAL")), QStringList { u"1.490,00"_qs });
    EXPECT_EQ(textos(documento, QStringLiteral("lblOrgaoNome")).first(), QStringLiteral("PREFEITURA"));
    const QString t = texto(documento);
    for (const char *s : { "MODELO 26 - DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS PATRIMONIAIS NO EXERCÍCIO.",
             "Modelo 26 da Deliberação KAVO-QZ nº 277/17", "(150,00)", "(10,00)" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    m->fechaDados();
}

// A class title longer than its column prints whole over several lines; the next line stands below it.
TEST_F(Patrimonio, ALongClassTitleWraps)
{
    const QString titulo = u"(-) DEPRECIAÇÃO ACUMULADA - MÓVEIS E UTENSÍLIOS"_qs; // 47 of its 50 characters
    installation.load(
        u"UPDATE CONPLA_KAVO SET TITCO = '%1' WHERE DB = 1 AND BALCO = '123110101'; COMMIT;"_qs.arg(titulo));
    auto m = modelo29(1, 1);
    const platform::report::Document documento = m->Relatorio.render();
    const QStringList linhas = textos(documento, QStringLiteral("dbTitco"));
    ASSERT_EQ(linhas.size(), 4) << linhas.join(u'|').toStdString(); // the title on two lines
    EXPECT_EQ(linhas.mid(0, linhas.size() - 2).join(u' '), titulo);
    EXPECT_EQ(
        linhas.mid(linhas.size() - 2), QStringList({ u"OUTROS BENS MOVEIS"_qs, u"DEPRECIACAO ACUMULADA - MOVEIS"_qs }));
    double fimDoTitulo = 0;
    double seguinte = 0;
    for (const platform::report::PageItem &item : documento.pages.at(0).items) {
        if (item.component == u"dbTitco" && titulo.contains(item.text))
            fimDoTitulo = std::max(fimDoTitulo, item.rect.bottom());
        if (item.component == u"dbTitco" && item.text == u"OUTROS BENS MOVEIS")
            seguinte = item.rect.top();
    }
    EXPECT_GE(seguinte, fimDoTitulo);
    m->fechaDados();
}

TEST_F(Patrimonio, AccountingDateMovesAnEntryIntoTheOpeningBalance)
{
    auto m = modelo29(1, 1, 1);
    const QStringList l = linhas(m->cdsResumo);
    EXPECT_TRUE(l.contains(QStringLiteral("1|123110101|MOVEIS E UTENSILIOS|1500|0|150|200|0|1550")))
        << l.join(u'\n').toStdString();
    m->fechaDados();
}

TEST_F(Patrimonio, ConsolidatedSyntheticNamesTheConsolidatedBodyInItsHeader)
{
    auto m = modelo29(0, 0);
    EXPECT_EQ(linhas(m->cdsResumo),
        QStringList({ QStringLiteral("1|00000|SEM DENOMINAÇÃO|0|0|0|0|10|-10"),
            QStringLiteral("1|123100000|Bens Móveis|1100|500|150|200|0|1650"),
            QStringLiteral("1|123200000|Bens Imóveis|0|2000|300|0|0|1700"),
            QStringLiteral("1|123800000|SEM DENOMINAÇÃO|-100|0|0|0|50|-150") }));
    const platform::report::Document documento = m->Relatorio.render();
    // Every synthetic line carries entity 1: the header names the body the report consolidates.
    EXPECT_EQ(textos(documento, QStringLiteral("lblOrgaoNome")).first(), QStringLiteral("CLIENTE 1"));
    m->fechaDados();
    auto analitico = modelo29(0, 1);
    EXPECT_EQ(
        textos(analitico->Relatorio.render(), QStringLiteral("lblOrgaoNome")).first(), QStringLiteral("PREFEITURA"));
    analitico->fechaDados();
}

TEST_F(Patrimonio, EachWriteOffLineCarriesItsOwnValue)
{
    TdmModelo31_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    m.parametros = parametros(0, 0);
    m.Prepara();
    QStringList l;
    auto &cds = m.cdsCADPAT;
    for (cds.first(); !cds.eof(); cds.next())
        l.append(QStringList { cds.fieldValue(QStringLiteral("DESCR_UNIDADE")).toString(),
            cds.fieldValue(QStringLiteral("DISCR_PAT")).toString(),
            cds.fieldValue(QStringLiteral("MOTIVO_BAIXA")).toString(),
            QString::number(cds.fieldValue(QStringLiteral("VALOR")).toDouble()) }
                     .join(u'|'));
    EXPECT_EQ(l,
        QStringList({ QStringLiteral("PREFEITURA|CADEIRA|INSERVIVEL|-100"),
            QStringLiteral("PREFEITURA|CADEIRA|DOACAO|-50"), QStringLiteral("CAMARA|MESA|INSERVIVEL|-300") }));
    const platform::report::Document documento = m.Relatorio.render();
    EXPECT_EQ(textos(documento, QStringLiteral("vTotal")), QStringList { u"-450,00"_qs });
    EXPECT_EQ(documento.pages.size(), 2u); // one page per entity
    const QString t = texto(documento);
    for (const char *s :
        { "MODELO 28 - TERMO DE BAIXA DEFINITIVA DE BENS PATRIMONIAIS", "Modelo 28 da Deliberação KAVO-QZ nº 277/17",
            "Responsável Pelos Bens Patrimoniais", "Período: 01/01/2024 até 31/12/2024" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRA BASE")));
    m.fechaDados();

    // A period without write-offs prints the report without lines.
    TdmModelo31_D277 vazio(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    vazio.parametros = parametros(0);
    vazio.parametros.DtInicio = vazio.parametros.DtFim = u"01/01/2024"_qs;
    vazio.parametros.DtInicioPontos = vazio.parametros.DtFimPontos = u"01.01.2024"_qs;
    vazio.Prepara();
    EXPECT_TRUE(vazio.cdsCADPAT.isEmpty());
    EXPECT_EQ(textos(vazio.Relatorio.render(), u"vTotal"_qs), QStringList { u"0,00"_qs });
    vazio.fechaDados();

    TdmModelo31_D277 camara(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    camara.parametros = parametros(2);
    camara.parametros.Delib = QStringLiteral("OUTRA");
    camara.Prepara();
    EXPECT_EQ(camara.cdsCADPAT.recordCount(), 1);
    EXPECT_EQ(camara.Relatorio.layout().text(QStringLiteral("lblDelib277")),
        QStringLiteral("Modelo 31 da Deliberação KAVO-QZ nº 277/17"));
    camara.fechaDados();
}

TEST_F(Patrimonio, TheModelsNeedThePatrimonyModule)
{
    usuarioComModulos(QStringLiteral("SSN"));
    TdmModelo31_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    m.parametros = parametros(1);
    EXPECT_THROW(m.Imprimir(), platform::Abort);
    TdmModelo29_D277 m29(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    m29.parametros = parametros(1);
    EXPECT_THROW(m29.Imprimir(), platform::Abort);
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList({ QStringLiteral("Usuário não tem permissão no módulo Patrimônio"),
            QStringLiteral("Usuário não tem permissão no módulo Patrimônio") }));
}

// An entity with nothing to list is named after "Órgão:" all the same: the chamber (printed under its own name) has
// no movable asset and, once its table's movements are gone, no movement; the prefecture has no immovable asset.
TEST_F(Patrimonio, AnEntityWithNothingToListIsNamedInTheHeader)
{
    installation.load(QStringLiteral("DELETE FROM PT_MOVBEM WHERE DB = 1 AND CODIGO_PAT_MOV = 11;\n"
                                     "UPDATE TABEMPRESA SET MNOME = 'T' WHERE DB = 1 AND EMPRESA = 2;\nCOMMIT;\n"));
    reports::d277::TdmModelo26_D277 moveis(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    moveis.parametros = parametros(2, 0);
    moveis.Prepara();
    ASSERT_TRUE(moveis.CdsCADPAT.isEmpty());
    EXPECT_EQ(textos(moveis.Relatorio.render(), u"lblOrgaoNome"_qs), QStringList { u"CAMARA"_qs });
    moveis.fechaDados();
    reports::d277::TdmModelo27_D277 imoveis(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    imoveis.parametros = parametros(1, 0);
    imoveis.Prepara();
    ASSERT_TRUE(imoveis.CdsCADPAT.isEmpty());
    EXPECT_EQ(textos(imoveis.Relatorio.render(), u"lblOrgaoNome"_qs), QStringList { u"PREFEITURA"_qs });
    imoveis.fechaDados();
    auto movimento = modelo29(2, 1);
    ASSERT_TRUE(movimento->cdsResumo.isEmpty());
    EXPECT_EQ(textos(movimento->Relatorio.render(), u"lblOrgaoNome"_qs), QStringList { u"CAMARA"_qs });
    movimento->fechaDados();
    // The consolidated body with nothing to list is named as the body.
    installation.load(QStringLiteral("DELETE FROM PT_MOVBEM WHERE DB = 1;\nCOMMIT;\n"));
    auto consolidado = modelo29(0, 1);
    ASSERT_TRUE(consolidado->cdsResumo.isEmpty());
    const QString corpo = core::dm()->Retorna_Entidade(QStringLiteral("NOME"), 0);
    ASSERT_FALSE(corpo.isEmpty());
    EXPECT_EQ(textos(consolidado->Relatorio.render(), u"lblOrgaoNome"_qs), QStringList { corpo });
    consolidado->fechaDados();
}

TEST_F(Patrimonio, InventoryOfTheAssetsAtTheCutOff)
{
    struct Caso
    {
        int corte;
        bool comDepreciacao;
        QString fim;
        QStringList linhas;
    };
    const QList<Caso> casos {
        { 1, true, u"31/12/2024"_qs, { u"ARMARIO 90"_qs, u"CADEIRA 1550"_qs } },
        { 0, true, u"31/12/2024"_qs, { u"ARMARIO 100"_qs, u"CADEIRA 900"_qs } }, // 31/12 of the previous exercise
        { 1, false, u"31/12/2024"_qs, { u"ARMARIO 100"_qs, u"CADEIRA 1700"_qs } },
        // After 1 January 2025 the depreciation up to the revaluation of 01/06/2024 leaves the depreciation.
        { 1, false, u"31/12/2025"_qs, { u"CADEIRA 1600"_qs } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.corte);
        reports::d277::TdmModelo26_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        m.parametros = parametros(1, 0);
        m.parametros.DtFim = c.fim;
        m.parametros.DtFimPontos = QString(c.fim).replace(u'/', u'.');
        m.RadioGroup1 = c.corte;
        m.CkTipo = c.comDepreciacao;
        m.Prepara();
        QStringList l;
        const QString valor = c.comDepreciacao ? u"VALOR_ATUALIZADO"_qs : u"VALOR_ATU_SEM_DEPRECIACAO"_qs;
        for (m.CdsCADPAT.first(); !m.CdsCADPAT.eof(); m.CdsCADPAT.next())
            l.append(m.CdsCADPAT.fieldValue(u"DISCR_PAT"_qs).toString() + u' '
                + QString::number(m.CdsCADPAT.fieldValue(valor).toDouble()));
        EXPECT_EQ(l, c.linhas);
        if (c.corte == 1 && c.comDepreciacao) {
            const platform::report::Document documento = m.Relatorio.render();
            EXPECT_EQ(textos(documento, u"vTotal"_qs), QStringList { u"1.640,00"_qs });
            const QString t = texto(documento);
            for (const char *s : { "MODELO 23 - ARROLAMENTO DOS BENS MÓVEIS EM 31/12/2024", "Valor de Custo (R$)",
                     "Modelo 23 da Deliberação KAVO-QZ nº 277/17", "Responsável Pelos Bens Patrimoniais",
                     "guardam paridade com os valores de aquisição dos bens móveis" })
                EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        }
        m.fechaDados();
    }
    reports::d277::TdmModelo27_D277 imoveis(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    imoveis.parametros = parametros(0);
    imoveis.parametros.Delib = u"OUTRA"_qs;
    imoveis.RadioGroup1 = 2;
    imoveis.Prepara();
    ASSERT_EQ(imoveis.CdsCADPAT.recordCount(), 1);
    EXPECT_EQ(imoveis.CdsCADPAT.fieldValue(u"DISCR_PAT"_qs).toString(), u"MESA"_qs);
    const QString t = texto(imoveis.Relatorio.render());
    for (const char *s : { "MODELO 24 - ARROLAMENTO DOS BENS IMÓVEIS DE 01/01/2024 ATÉ 31/12/2024",
             "Valor de Entrada (R$)", "Modelo 27 da Deliberação KAVO-QZ nº 277/17", "imóveis" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    imoveis.fechaDados();
}
