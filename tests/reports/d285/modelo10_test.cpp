/*
 * Checks the consolidated quadro of TdmModelo10_D285, one row per entity, through its dataset, its
 * use of transactions, its PDF text and the positions on its page. The fixture loads the rows,
 * then creates the application context, and from there on the tests work through core::dm(). The
 * PDF test sets up its own models, since each of its cases needs other signature parameters; the
 * other tests call rows, which leaves its model open in the fixture so that layout and report can
 * be inspected afterwards.
 */
#include "exercisedatabase.h"

#include "reports/d285/udmmodelo10_d285.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "platform/report/painter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::d285;

namespace {

// Two entities of the session's database 1 and look-alike rows of database 2 before them. Commitment 2 has a
// second row, a reinforcement on the period's last day.
class Modelo3 : public ::testing::Test
{
protected:
    Modelo3()
    {
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"));
        // Moves the client record of database 2 to the key -2, so that it does not share -1 with
        // the record of database 1. This has to happen before the block below is appended: that
        // block has rows of its own beginning "(-1, 2,", and changing those would give them the
        // key -2 of the rows next to them.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO, CRC_CONT) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1, 'X');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-1, 2, 10, 1, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-2, 1, 10, 1, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-3, 1, 11, 1, 'S');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 2, 1, 10, '2024-03-01', 5000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-2, 1, 2, 10, '2024-03-01', 800.50);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-5, 1, 2, 10, '2024-12-31', 200);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-3, 1, 3, 10, '2025-01-01', 70);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-4, 1, 4, 11, '2024-03-01', 80);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-1, 1, 20, 2, 'N');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (-1, 1, 20, '2024-06-30', 300.25);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (-2, 2, 20, '2024-06-30', 999);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-1, 1, '111110100', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-2, 1, '211110100', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-3, 1, '231110100', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-4, 1, '631100000', 'P');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-1, 1, '111110100', 1, '2024-02-01', 10, 500, 100);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-2, 1, '111110100', 1, '2024-02-01', 35, 900, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-9, 1, '111110100', 1, '2024-02-01', 34, 20, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-3, 1, '211110100', 1, '2024-02-01', 10, 10, 60);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-4, 1, '231110100', 1, '2024-02-01', 10, 0, 700);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-5, 1, '631100000', 1, '2024-02-01', 10, 0, 25);
/* Database 2's revenue line 20 of its entity 2, and its accounts of assets and liabilities with entries. */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-4, 2, 2, 'CAMARA DA OUTRA BASE', 'N', 2);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-2, 2, 20, 2, 'N');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-5, 2, '111110100', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, IDENTIFICADOR_SUP_FINAN) VALUES (-6, 2, '211110100', 'F');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-6, 2, '111110100', 1, '2024-02-01', 10, 3000, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (-7, 2, '211110100', 1, '2024-02-01', 10, 0, 4000);
)"));
        // The context is created once the rows are in the database, and core::dm() is first used
        // after that.
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    // The dataset rows as "code name committed revenue executed assets liabilities", by code.
    QStringList rows(int codEmp)
    {
        // Each call starts from a fresh model, so no parameter or row of an earlier call carries
        // over. All parameters have to be set before Prepara, which fills CdsRel from them.
        modelo = std::make_unique<TdmModelo10_D285>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        modelo->parametros.CodEmp = codEmp;
        modelo->parametros.DtInicio = QStringLiteral("01/01/2024");
        modelo->parametros.DtFim = QStringLiteral("31/12/2024");
        modelo->parametros.Delib = QStringLiteral("285_2022");
        modelo->parametros.DataRef = QStringLiteral("CIDADE 1/RJ, 31 de dezembro de 2024.");
        modelo->Prepara();
        QStringList result;
        auto &cds = modelo->CdsRel;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList row { cds.fieldValue(QStringLiteral("EMPRESA")).toString(),
                cds.fieldValue(QStringLiteral("ENTIDADENOME")).toString() };
            for (const char *f : { "EMPENHADO", "RECEITA", "LIQUIDADO", "ATIVO", "PASSIVO" })
                row.append(cds.fieldValue(QString::fromLatin1(f)).toDecimal(2).toString());
            result.append(row.join(u' '));
        }
        // Sorting makes the result independent of the dataset's order. It compares text, which
        // agrees with the order of the entity codes as long as they have one digit; a code 10
        // would come before 2.
        result.sort();
        return result;
    }

    // Members are destroyed in reverse order: the model first, then the context, then the
    // installation whose database both have used. Keep this order when adding a member.
    ExerciseInstallation installation;
    core::ApplicationContext context;
    std::unique_ptr<TdmModelo10_D285> modelo;
};

} // namespace

// Entity 1 committed 800.50 + 200 = 1000.50; the 70 of 2025, the 80 on an allocation marked S and
// the 5000 of database 2 stay out. Its assets are 500 - 100 + 20 = 420, without the 900 of kind
// 35. Its liabilities are 60 - 10 = 50 on 211110100 plus 25 on 631100000; the 700 on 231110100
// does not count.
TEST_F(Modelo3, OneRowPerEntityOfTheSessionsDatabaseWithinThePeriod)
{
    // The entries of kind 34 count, those of 35 do not.
    EXPECT_EQ(rows(0),
        QStringList({ QStringLiteral("1 PREFEITURA 1000.50 0.00 1000.50 420.00 75.00"),
            QStringLiteral("2 CAMARA 0.00 300.25 0.00 0.00 0.00") }));
    EXPECT_EQ(rows(2), QStringList({ QStringLiteral("2 CAMARA 0.00 300.25 0.00 0.00 0.00") }));
}

TEST_F(Modelo3, APrintReadsInOneTransaction)
{
    rows(0); // connections open, signature data and layouts read
    // Closing the first model here keeps its clean-up out of the count that starts below.
    modelo->fechaDados();
    // Reads Firebird's transaction counter through a connection of its own, opened with the same
    // parameters and gone when the statement ends, so the probe does not touch the connection
    // being measured.
    const auto proximaTransacao = [] {
        return platform::db::Connection(core::dm()->Conexao.params())
            .select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"))
            .at(0)
            .at(0)
            .toInt64();
    };
    const qint64 antes = proximaTransacao();
    EXPECT_EQ(rows(2), QStringList({ QStringLiteral("2 CAMARA 0.00 300.25 0.00 0.00 0.00") }));
    // The second probe needs a transaction too, hence the - 1. If the first probe reads 101, the
    // print takes one transaction and the second probe another, so it reads 103, and 103 - 101 - 1
    // = 1.
    EXPECT_EQ(proximaTransacao() - antes - 1, 1);
    // The model has not been closed at this point, so its rows stay readable without holding a
    // transaction open.
    EXPECT_FALSE(core::dm()->Conexao.hasActiveTransaction());
}

TEST_F(Modelo3, PrintedQuadroHasHeaderTotalsAndTheChosenSignatures)
{
    // One print: the entity (0 for the consolidated body), the signature mode, and the texts that
    // must and must not appear. The absent texts matter as much, since they show that the other
    // entity, database 2 and the other signature mode stay out.
    struct Case
    {
        int codEmp;
        int assinaturas;
        QStringList present;
        QStringList absent;
    };
    const QList<Case> cases {
        { 0, 0,
            { QStringLiteral("CLIENTE 1"), QStringLiteral("1.000,50"), QStringLiteral("300,25"),
                QStringLiteral("Responsável pelo Setor Contábil:"), QStringLiteral("QZ-123"),
                QStringLiteral("Período: 01/01/2024 até 31/12/2024"),
                QStringLiteral("MODELO 3 - QUADRO EVIDENCIANDO A CONSOLIDAÇÃO DOS DEMONSTRATIVOS CONTÁBEIS") },
            { QStringLiteral("Visto por"), QStringLiteral("OUTRA BASE") } },
        { 1, 1, { QStringLiteral("PREFEITURA"), QStringLiteral("RUA A"), QStringLiteral("Elaborado por") },
            { QStringLiteral("CAMARA"), QStringLiteral("Visto por"),
                QStringLiteral("Responsável pelo Setor Contábil:") } },
        // An entity whose registry does not say "T" is headed by the client record.
        { 2, 1, { QStringLiteral("CAMARA"), QStringLiteral("CLIENTE 1"), QStringLiteral("300,25") },
            { QStringLiteral("PREFEITURA"), QStringLiteral("1.000,50"), QStringLiteral("OUTRA BASE") } },
    };
    for (const Case &c : cases) {
        // Adds the entity number to the failure messages, which would otherwise not tell which
        // case failed.
        SCOPED_TRACE(c.codEmp);
        modelo = std::make_unique<TdmModelo10_D285>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        auto &p = modelo->parametros;
        p.CodEmp = c.codEmp;
        p.DtInicio = QStringLiteral("01/01/2024");
        p.DtFim = QStringLiteral("31/12/2024");
        p.Delib = QStringLiteral("285_2022");
        p.RgAssinaturas = c.assinaturas;
        // Just one region is switched on, so in mode 1 "Elaborado por" prints and "Visto por" does
        // not.
        p.RegiaoDIR = true;
        modelo->Prepara();
        const platform::report::Document document = modelo->Relatorio.render();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("modelo3.pdf"));
        platform::report::writePdf(document, pdf);
        QProcess process;
        // Needs the pdftotext tool on the path. With -layout it keeps words of one printed line
        // together, so multi-word texts can be found, and "-" sends the text to standard output.
        // If the tool cannot be started, waitForFinished returns false and the assertion ends the
        // test.
        process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString &s : c.present)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString &s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        if (c.codEmp == 0) {
            EXPECT_TRUE(document.pages.front().textsOf(QStringLiteral("vTotEMPENHADO")).contains(u"1.000,50"));
        }
        modelo->fechaDados();
    }
}

TEST_F(Modelo3, TheDefaultLayoutStoredUnderItsKeyPrintsInsteadOfTheBuiltInOne)
{
    // This model supplies the built-in layout and never runs Prepara, so the altered copy stored
    // from it holds no period text.
    TdmModelo10_D285 original(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    platform::report::Layout alterado = original.Relatorio.layout();
    alterado.setText(QStringLiteral("lblObs2"), QStringLiteral("OBSERVAÇÃO DA CASA"));
    platform::report::Report armazenado(QStringLiteral("Relatorio"), alterado);
    reports::infra::TabelaLayouts tabela(
        core::dm()->Conexao, QStringLiteral("DMMODELO10_D285"), QStringLiteral("RELATORIO"));
    ASSERT_TRUE(tabela.importar(QStringLiteral("CASA"), armazenado.saveLayout()));
    // The layout is stored first because rows builds the model that has to find it under the two
    // names given above.
    rows(0);
    EXPECT_EQ(modelo->Relatorio.layout().text(QStringLiteral("lblObs2")), QStringLiteral("OBSERVAÇÃO DA CASA"));
    // The period must still be written into the stored layout: it cannot come from the table, so
    // this shows that Prepara fills its texts in whichever layout is in use.
    EXPECT_EQ(modelo->Relatorio.layout().text(QStringLiteral("LReferencia1")),
        QStringLiteral("Período: 01/01/2024 até 31/12/2024"));
}

TEST_F(Modelo3, ALongEntityNameWrapsInItsColumnAndTheRowGrowsWithIt)
{
    const QString nome
        = QStringLiteral("FUNDO MUNICIPAL DE PREVIDENCIA SOCIAL DOS SERVIDORES PUBLICOS DA CIDADE DE TESTE");
    ASSERT_EQ(nome.size(), 80);
    installation.load(
        QStringLiteral("UPDATE TABEMPRESA SET NOME = '%1' WHERE EMPRESA = 1 AND DB = 1;\nCOMMIT;\n").arg(nome));
    rows(0);
    const platform::report::Document document = modelo->Relatorio.render();
    const platform::report::Page &page = document.pages[0];
    QStringList linhas;
    // Start values for a running maximum and minimum: 0 and 1e9 give way to the first line of the
    // name that is met.
    double fimNome = 0;
    double inicioNome = 1e9;
    double topoValor = 0;
    double topoCamara = 0;
    for (const platform::report::PageItem &item : page.items) {
        // A wrapped name appears as several items of the same component, one per line, and they
        // are gathered in page order. The entity CAMARA uses that component too, so it is told
        // apart by its text and handled in the last branch.
        if (item.component == u"dbNome" && item.text != u"CAMARA") {
            linhas.append(item.text);
            EXPECT_LE(item.rect.right(), 6.35 + 80 + 1e-6);
            fimNome = qMax(fimNome, item.rect.bottom());
            inicioNome = qMin(inicioNome, item.rect.top());
        } else if (item.component == u"dbEMPENHADO" && item.text == u"1.000,50") {
            topoValor = item.rect.top();
        } else if (item.component == u"dbNome") {
            topoCamara = item.rect.top();
        }
    }
    EXPECT_GT(linhas.size(), 1);
    // Joining the lines with blanks must give back the whole name, so the breaks fall between
    // words and nothing is cut or repeated.
    EXPECT_EQ(linhas.join(u' '), nome);
    // The amounts stand on the name's first line; the other entity's row is clear of the grown one.
    EXPECT_NEAR(topoValor, inicioNome, 1e-6);
    // Either order of the two rows is accepted: CAMARA starts below the last line of the long
    // name, or at least 5 above its first one. The 1e-6 absorbs floating-point rounding.
    EXPECT_TRUE(topoCamara >= fimNome - 1e-6 || topoCamara + 5 <= inicioNome + 1e-6) << topoCamara;
    // A rule above the totals and a line between each pair of headings.
    EXPECT_EQ(page.textsOf(QStringLiteral("lblTotais")), QStringList { u"Totais"_qs });
    int separadores = 0;
    bool regraTotais = false;
    for (const platform::report::PageItem &item : page.items) {
        // Items are counted by kind as well as by name, so a text item with such a name would not
        // pass for a line.
        if (item.kind == platform::report::PageItem::Kind::Line && item.component.startsWith(u"ppLineCol"))
            ++separadores;
        if (item.kind == platform::report::PageItem::Kind::Line && item.component == u"ppLineTotais")
            regraTotais = true;
    }
    EXPECT_EQ(separadores, 5);
    EXPECT_TRUE(regraTotais);
}
