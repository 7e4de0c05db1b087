/*
 * Checks the two files that link the commitments of a month to their legal act and to their prior
 * instrument. SetUp loads the rows, marks both files and already runs the generation, so the tests
 * only read the files, errors and statuses, and a row changed inside a test would come too late.
 * The static helpers build the expected text of one record from the few values that vary, and the
 * tests put these records between the opening and closing lines of the file.
 */
#include "despesateste.h"

// Commitments of March with their agreement, contract and bidding process: 30 has all three; 31 a contract of
// type 56 without court number and a waiver stored in mixed case; 32 a plain contract and a non-requirement, both
// without numbers; 33 an agreement whose row is gone and a bidding number without process; 34 (group 1, element
// 01) and 35 (element 36) are left out. Commitment 30 has a second row, an annulment of the month, which is no record.
// Database 2 has the look-alike commitment 30 and the agreement's entity 2.
class RemessaEmpenhoAtos : public DespesaTeste
{
protected:
    void SetUp() override
    {
        DespesaTeste::SetUp();
        // The foreign keys decide each case. FK_CADCONV 1 belongs to entity 2, so its unit differs
        // from that of the commitment, and FK_CADCONV 99 has no row. Contracts 2 and 3 carry an
        // empty and a null SACOP, two ways of having no number. The code 778 stands in CADLIC,
        // while the CADLICITACAO row that leads to it has a blank one. Entity 2 also exists in
        // database 2 with unit 9002, which would replace 1002 if the entity were looked up without
        // its database.
        carrega(QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, DOTAC, EXTRA)
VALUES (5, 1, 5, 1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.1.90.01.00', 1, '3', '1', '90', '01', '00', '1.500.0000', 1000, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, DOTAC, EXTRA)
VALUES (6, 1, 6, 1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.3.90.36.00', 1, '3', '3', '90', '36', '00', '1.500.0000', 1000, 'N');

INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, TIPO, NUMCONV_PADRAOKAVO) VALUES (1, 1, 2, 4, '2026001');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPOCO, SACOP) VALUES (1, 1, 1, '10', '4455');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPOCO, SACOP) VALUES (2, 1, 1, '56', '');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, TIPOCO, SACOP) VALUES (3, 1, 1, '10', NULL);
INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, PROCLIC, MODLIC, CARONA, CODKAVO) VALUES (1, 1, 1, '10/2026', 'PP01', 'N', '778');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, CODKAVO) VALUES (1, 1, 1, '');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (9, 2, 200, '30', 1, 10, '02.03.2026', 'OR', 999, NULL, NULL, '9', 1, '10/2026', 1, NULL, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (1, 1, 200, '30', 1, 10, '02.03.2026', 'OR', 100, '5', 1, '9', 1, '10/2026', 1, NULL, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (2, 1, 201, '31', 1, 10, '03.03.2026', 'OR', 100, NULL, NULL, '12', 2, NULL, NULL, 'Dispensa', NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (3, 1, 202, '32', 1, 10, '04.03.2026', 'OR', 100, NULL, NULL, '13', 3, NULL, NULL, 'INEXIGIBILIDADE', '');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (4, 1, 203, '33', 1, 10, '05.03.2026', 'OR', 100, '7', 99, NULL, NULL, '99/2026', NULL, NULL, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (5, 1, 204, '34', 5, 10, '06.03.2026', 'OR', 100, NULL, NULL, '14', 1, '10/2026', 1, NULL, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (6, 1, 205, '35', 6, 10, '07.03.2026', 'OR', 100, NULL, NULL, NULL, NULL, '10/2026', 1, NULL, NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONVENIO, FK_CADCONV, CONTRATO, FK_CONTRATOS, PROCLIC, FK_CADLICITACAO, FUNDLEGAL, LICITACAO_KAVO)
VALUES (7, 1, 200, '30', 1, 10, '25.03.2026', 'OR', -40, '5', 1, '9', 1, '10/2026', 1, NULL, NULL);

/* Database 2's entity 2, the agreement's entity, with a managing unit of its own. */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (9, 2, 2, 'CÂMARA DA OUTRA BASE', '9002');
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSAEMPENHOATOJURIDICO.XML"),
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML") };
        // Generating here gives both tests the same output; a new test that needs other rows must
        // load them and call gera again.
        gera(QStringLiteral("03"));
    }

    // One record of either file: its elements in order, the identifier first.
    static QString registro(const char *nome, std::initializer_list<std::pair<const char *, const char *>> elementos)
    {
        // The texts are compared as a whole, so the order of the pairs, the tabs and the CRLF must
        // be those of the generated file. An empty value gives an opening and a closing tag with
        // nothing between them.
        QString texto = QStringLiteral("\t\t<%1>\r\n").arg(QString::fromUtf8(nome));
        // The two-argument form of arg replaces both markers in one pass, so a value that itself
        // contained %1 would not be replaced again.
        for (const auto &[elemento, valor] : elementos)
            texto += QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(QString::fromUtf8(elemento), QString::fromUtf8(valor));
        return texto + QStringLiteral("\t\t</%1>\r\n").arg(QString::fromUtf8(nome));
    }
    static QString atoJuridico(
        const char *id, const char *ato, const char *unidadeAto, const char *empenho, const char *tipo)
    {
        return registro("EmpenhoAtoJuridico",
            { { "Identificador", id }, { "CodigoUnidadeGestora", "1001" }, { "Competencia", "202603" },
                { "NumeroAtoJuridicoTCE", ato }, { "CodigoUnidadeGestoraAtoJuridico", unidadeAto },
                { "NumeroEmpenho", empenho }, { "AnoEmpenho", "2026" }, { "CodigoUnidadeOrcamentaria", "02001" },
                { "CodigoOrgao", "0201" }, { "CodigoTipoAtoJuridico", tipo } });
    }
    // Takes no unit for the act, as here it is the entity's own 1001 in each record. The elements
    // also come in another order than in atoJuridico: organ and budget unit stand before the
    // number of the act.
    static QString instrumento(const char *id, const char *ato, const char *empenho, const char *tipo)
    {
        return registro("EmpenhoInstrumentoPrevio",
            { { "Identificador", id }, { "CodigoUnidadeGestora", "1001" }, { "Competencia", "202603" },
                { "CodigoOrgao", "0201" }, { "CodigoUnidadeOrcamentaria", "02001" }, { "NumeroAtoJuridicoTCE", ato },
                { "CodigoUnidadeGestoraAtoJuridico", "1001" }, { "NumeroEmpenho", empenho }, { "AnoEmpenho", "2026" },
                { "CodigoTipoInstrumentoPrevio", tipo } });
    }
};

// The agreement wins over the contract; a missing agreement row falls to -1 and the entity's own unit; only the
// plain contract and the agreements are reported when their number is blank.
TEST_F(RemessaEmpenhoAtos, LegalActs)
{
    // Commitment 30 has agreement 2026001 and a contract numbered 4455, and sends the agreement
    // with unit 1002 and type 2. Commitment 31 becomes type 5 through contract type 56, 32 the
    // plain type 1, and 33 gets -1 with unit 1001. The identifiers run from 1 to 4 without a gap:
    // the second row of commitment 30 and the contract of commitment 34 add no record.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaEmpenhoAtoJuridico.xml")),
        linhas({ "<RemessaEmpenhoAtoJuridico>", "\t<EmpenhosAtosJuridicos>" })
            + atoJuridico("1", "2026001", "1002", "30", "2") + atoJuridico("2", "", "1001", "31", "5")
            + atoJuridico("3", "", "1001", "32", "1") + atoJuridico("4", "", "1001", "33", "-1")
            + linhas({ "\t</EmpenhosAtosJuridicos>", "</RemessaEmpenhoAtoJuridico>" }));
    // Both files report into one list, so the filter keeps those of this file. It is
    // case-sensitive, so the words "Ato Jurídico" in the messages of the other file do not match.
    // Three records have an empty number, but only 32 is reported.
    EXPECT_EQ(erros().filter(QStringLiteral("ATOJURIDICO")),
        QStringList({ QStringLiteral("REMESSAEMPENHOATOJURIDICO.XML | VAZIO | Nº Ato Jurídico KAVO do Contrato não"
                                     " pode ser vazio. Contrato Código: 13 Empenho Número: 32 , Verifique! ") }));
    EXPECT_EQ(statusArquivos().filter(QStringLiteral("REMESSAEMPENHOATOJURIDICO.XML 2 ")).size(), 1);
}

// The waiver stored in mixed case is selected but reported with the bidding message; element 36 is left out.
TEST_F(RemessaEmpenhoAtos, PriorInstruments)
{
    // Commitment 30 takes type 1 and the code 778, the waiver type 2 and the non-requirement type
    // 3, whatever case the stored word has. Commitment 33 names a process without a row, so its
    // number and its type are both empty, yet it is still sent.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaEmpenhoInstrumentoPrevio.xml")),
        linhas({ "<RemessaEmpenhoInstrumentoPrevio>", "\t<EmpenhosInstrumentosPrevios>" })
            + instrumento("1", "778", "30", "1") + instrumento("2", "", "31", "2") + instrumento("3", "", "32", "3")
            + instrumento("4", "", "33", "")
            + linhas({ "\t</EmpenhosInstrumentosPrevios>", "</RemessaEmpenhoInstrumentoPrevio>" }));
    // Each of the three records without a number is reported, in the order of the file. The
    // message for commitment 31 has an empty bidding number because the row has no PROCLIC, while
    // that for 33 shows the stored 99/2026.
    EXPECT_EQ(erros().filter(QStringLiteral("INSTRUMENTOPREVIO")),
        QStringList({
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML | VAZIO | Nº Ato Jurídico KAVO da licitação não pode"
                           " ser vazio. Licitação Número: , Empenho Número: 31, Entidade Número: 1, Verifique! "),
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML | VAZIO | Nº Ato Jurídico KAVO do empenho de"
                           " inexigibilidade/dispensa não pode ser vazio. INEXIGIBILIDADE ou DISPENSA Empenho Número:"
                           " 32 Entidade Número: 1 , Verifique! "),
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML | VAZIO | Nº Ato Jurídico KAVO da licitação não pode"
                           " ser vazio. Licitação Número: 99/2026, Empenho Número: 33, Entidade Número: 1,"
                           " Verifique! "),
        }));
}
