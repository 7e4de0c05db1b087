/*
 * Generates the March 2026 covenant text files from a small set of records and compares them with
 * expected lines spelled out field by field. The fixture loads the records after the base set-up,
 * geraConvenios asks for the four files, and the tests read them back by month and name. The
 * expected lines are fixed-width, so a change in one field's width moves the fields after it.
 * Other tests cover the number of index reads made for the amendments and the filter that starts
 * at 1 January.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// Two covenants of entity 1 (March and January 2026) with their participant, revenue records, commitments and
// amendments; database 2 has look-alikes first.
const char *const convenios = R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 30, 'OUTRA BASE', '99999999999');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 30, 'Associação', '12.345.678/0001-95');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, CODIF, ESPECIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB,
    NOME, VINGRUPO, VINCODIGO)
VALUES (1, 2, 1, 1, '001/2026', 30, 'OUTRA BASE', '15.03.2026', '31.12.2026', 'OUTRA', 1, '16.03.2026', 'OUTRA', '1', '01');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, CODIF, ESPECIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB,
    NOME, VINGRUPO, VINCODIGO)
VALUES (2, 1, 1, 1, '001/2026', 30, 'Repasse' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' saúde', '15.03.2026',
    '31.12.2026', 'Lei 100/2025', 50000, '16.03.2026', 'Saúde', '1', '01');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV, CODIF, DATA, VINGRUPO, VINCODIGO)
VALUES (3, 1, NULL, 2, '002/2026', 30, '10.01.2026', '1', '02');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 2, 1, 1, '1', '01');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, 1, 1, 1, '1', '01');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (3, 1, 2, 1, '1', '01');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020100', '0201', 'GABINETE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 2, '2001', 'OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC)
VALUES (1, 2, 1, 1, '09', '09', '020100', '99', '999', '0009', '2001', '9.9.99.99.00');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC)
VALUES (2, 1, 1, 1, '02', '01', '020100', '10', '301', '0001', '2001', '3.3.50.41.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO)
VALUES (1, 2, 1, '1', 1, 30, '16.03.2026', 10, '1', '01');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO)
VALUES (2, 1, 1, '1', 1, 30, '16.03.2026', 10, '1', '01');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO)
VALUES (3, 1, 1, '1', 1, 30, '20.03.2026', 5, '1', '01');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
VALUES (1, 2, 1, '01/2026', 'OUTRA BASE', '20.03.2026', '30.06.2027', 1);
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
VALUES (2, 1, 1, '01/2026', 'Prorrogação', '20.03.2026', '30.06.2027', 1000);
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DTLAN)
VALUES (3, 1, 1, '02/2026', '25.03.2026');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DTLAN, VALOR)
VALUES (4, 1, 2, '01/2026', '21.03.2026', 5);
COMMIT;
)";

// The same month label goes to the generation and to the reading back, so both must use this
// constant.
const QString marco = QStringLiteral("03 - Março");

// Builds one expected amendment line. The parameters are the fields in which the two expected
// amendments differ; the law, the publication date 16.03.2026 and the covenant number come from
// covenant 1 and are fixed here, so the helper does not fit another covenant's amendment.
QString adConv(
    const QString &termo, const QString &descricao, const QString &data, const QString &fim, const QString &valor)
{
    // The amendment's date is written twice, the second time right after 202603. Dates are eight
    // characters without separators, and valor comes in ready-made as 16 digits in cents: 1000 is
    // 0000000000100000.
    return QStringLiteral("1001") + e(QStringLiteral("1"), 16) + e(termo, 16) + b(16) + e(descricao, 300) + b(50) + data
        + fim + e(QStringLiteral("LEI 1002025"), 100) + b(58) + QStringLiteral("16032026") + valor
        + QStringLiteral("1 ") + b(30) + QStringLiteral("202603") + data + b(149) + QStringLiteral("2026") + b(6);
}

} // namespace

class Convenios2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so without this
        // check the records would be loaded into an installation that is not ready.
        if (HasFatalFailure())
            return;
        carrega(QString::fromUtf8(convenios));
    }
    void geraConvenios()
    {
        // The files are requested with names in capitals but read back and listed in mixed case,
        // as in Convenio.txt. DIVFUNDA.TXT is requested although the records loaded here give it
        // no content, to see how an empty file is listed.
        geraTxt(marco,
            { QStringLiteral("CONVENIO.TXT"), QStringLiteral("PARTCONV.TXT"), QStringLiteral("ADCONV.TXT"),
                QStringLiteral("DIVFUNDA.TXT") });
    }
};

TEST_F(Convenios2019, CovenantsParticipantsAndAmendmentsOfTheirOwnDatabase)
{
    geraConvenios();
    // Covenant 2 is dated 10 January, so March has one record. The line break stored inside
    // "Repasse saúde" is gone from the line, as are accents and lower case, and 50000 becomes
    // 5000000 cents in 16 digits.
    EXPECT_EQ(txt(marco, QStringLiteral("Convenio.txt")),
        registros(
            { QStringLiteral("1001") + e(QStringLiteral("0012026"), 16) + b(16) + e(QStringLiteral("REPASSE SAUDE"), 60)
                + b(50) + QStringLiteral("1503202631122026") + e(QStringLiteral("LEI 1002025"), 26) + b(58)
                + QStringLiteral("16032026") + QStringLiteral("0000000005000000") + QStringLiteral("1 ") + b(30)
                + QStringLiteral("20260315032026") + b(29) + QStringLiteral("20") + b(7) }));
    // One record per revenue record of the covenant's link: two identical ones.
    const QString participante = e(QStringLiteral("0012026"), 16) + QStringLiteral("10012")
        + QStringLiteral("12.345.6780001") + e(QStringLiteral("ASSOCIACAO"), 50) + QStringLiteral("0000000005000000")
        + b(112) + QStringLiteral("202603") + e(QStringLiteral("SAUDE"), 40) + QStringLiteral("1503202631122026");
    // The participant's number 12.345.678/0001-95 loses its slash and dash but keeps the dots, and
    // is cut at 14 characters, which leaves 12.345.6780001. A third record would mean that
    // database 2's revenue record, with the same link, was read too.
    EXPECT_EQ(txt(marco, QStringLiteral("PartConv.txt")), registros({ participante, participante }));
    // The end date with its own year, or blanks and the exercise; an amendment of a covenant without commitments of
    // its link is left out.
    EXPECT_EQ(txt(marco, QStringLiteral("AdConv.txt")),
        registros({
            adConv(QStringLiteral("012026"), QStringLiteral("PRORROGACAO"), QStringLiteral("20032026"),
                QStringLiteral("30062027"), QStringLiteral("0000000000100000")),
            adConv(QStringLiteral("022026"), QString(), QStringLiteral("25032026"), QStringLiteral("    2026"),
                QStringLiteral("0000000000000000")),
        }));
    // A file without content is listed as not generated.
    EXPECT_EQ(statusTxt(),
        (QStringList { QStringLiteral("DivFunda.txt 3"), QStringLiteral("Convenio.txt 1 1"),
            QStringLiteral("PartConv.txt 1 2"), QStringLiteral("AdConv.txt 1 2") }));
    EXPECT_FALSE(existeTxt(marco, QStringLiteral("DivFunda.txt")));
}

// The commitments of the rest of the year, outside every covenant's link (the statistics kept), are read once for
// March's amendments: their budget lines are not looked up one by one.
TEST_F(Convenios2019, AmendmentsDoNotLookUpTheBudgetLineOfEveryCommitment)
{
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 30, DATE '2026-04-01' + MOD(T.N, 270), 10
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
COMMIT;
)"));
    atualizaEstatisticas();
    // The reads are compared as a difference, since loading the records may already have read the
    // table through its index.
    const qint64 antes = leiturasPorIndice(QStringLiteral("DESDIS"));
    geraTxt(marco, { QStringLiteral("ADCONV.TXT") });

    EXPECT_LT(leiturasPorIndice(QStringLiteral("DESDIS")) - antes, 100);
    // The added commitments have no link, so the file must be the same as in the test without
    // them.
    EXPECT_EQ(txt(marco, QStringLiteral("AdConv.txt")),
        registros({
            adConv(QStringLiteral("012026"), QStringLiteral("PRORROGACAO"), QStringLiteral("20032026"),
                QStringLiteral("30062027"), QStringLiteral("0000000000100000")),
            adConv(QStringLiteral("022026"), QString(), QStringLiteral("25032026"), QStringLiteral("    2026"),
                QStringLiteral("0000000000000000")),
        }));
}

// With the filter on, March's file also takes in the covenant of 10 January. That covenant has no
// entity (EMPRESA is null) and is still written, and it comes second although its date is earlier.
TEST_F(Convenios2019, ActsFromTheFirstOfJanuary)
{
    // The filter has to be set before the generation that reads it.
    txt2019->_FiltrosTela._CkPartir01 = true;
    geraConvenios();
    // SkipEmptyParts drops the empty piece that a closing line break would leave, so the size is
    // the number of records.
    const QStringList linhas
        = txt(marco, QStringLiteral("Convenio.txt")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Stops here on a wrong count, because at(1) must not be called on a shorter list.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1).mid(4, 16), e(QStringLiteral("0022026"), 16));
    // The covenant's date starts at 146 = 4 + 16 + 16 + 60 + 50, the widths of the fields before
    // it in the expected line of the first test.
    EXPECT_EQ(linhas.at(1).mid(146, 8), QStringLiteral("10012026"));
}
