#include "campos.h"
#include "txtteste.h"

namespace {

// Two commitments (the first reinforced in April), a reversal and three liquidations of entity 1 in March;
// database 2 has look-alikes first, its reversal among them.
const char *const empenhos = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 2, '020100', '0909', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (2, 1, '020100', '0201', 'GABINETE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 2, '2001', 'OUTRA BASE', '1');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (1, 2, 1, 1, '02', '09', '09', '020100', '99', '999', '0009', '2001', '3.3.90.39.00', '0900', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)
VALUES (2, 1, 1, 1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', '0100', 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 10, 'OUTRA BASE', '12345678900');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 10, 'Papelaria Ltda', '11.222.333/0001-81');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 1, 11, 'José', '123.456.789-00');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM) VALUES (1, 1, 1, '0000012', '12/2026');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, NLICITACAO, PROCLIC) VALUES (1, 2, 7, '9/2026');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, NLICITACAO, PROCLIC) VALUES (2, 1, 7, '3/2026');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, FILTROPADRAO) VALUES (1, 2, '1', '01', NULL);
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, FILTROPADRAO) VALUES (2, 1, '1', '01', ' COVID19 ');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM)
VALUES (1, 2, 1, '1', 1, 10, '05.03.2026', 'OR', 999);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, PRODU, CONTRATO, FUNDLEGAL, PROC,
    KAVOQZ_CONTRATO, KAVOQZ_DESC_CONTRATO, KAVOQZ_LICITACAO, KAVOQZ_DESC_LICITACAO, VINGRUPO, VINCODIGO)
VALUES (2, 1, 1, '1234567', 1, 10, '05.03.2026', 'OR', 987.65, 'Material' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de escritório',
    '0000012', 'DISPENSA', '5/2026', 1, 'SEM CONTRATO', 2, 'DISPENSADA', '1', '01');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CONTRATO, FUNDLEGAL, NUMLIC,
    KAVOQZ_CONTRATO, KAVOQZ_DESC_CONTRATO, KAVOQZ_LICITACAO, KAVOQZ_DESC_LICITACAO)
VALUES (3, 1, 2, '2', 1, 11, '10.03.2026', 'GL', 100, '999', 'LICITAÇÃO', 7, 4, 'OUTRO', 1, 'OUTRA');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, PRODU)
VALUES (7, 2, 3, 1, NULL, 1, 10, '20.03.2026', 'OR', -999, 'OUTRA BASE');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, PRODU)
VALUES (4, 1, 3, 1, NULL, 1, 10, '20.03.2026', 'OR', -150, 'Anulação');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, PRODU)
VALUES (6, 1, 1, '1234567', 1, 10, '10.04.2026', 'OR', 12.35, 'Reforço');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, 1, 1, '15.03.2026', 999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 1, 1, '15.03.2026', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, 1, 2, '15.03.2026', 87.65);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, 2, 1, '16.03.2026', 100);

-- The second commitment's agreement, and the first one's contract, in both databases.
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV) VALUES (1, 2, 1, 5, '99/2026');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO, NUMCONV) VALUES (2, 1, 1, 5, '1/2026');
UPDATE DESPES SET CONVENIO = '5' WHERE PK_DESPES = 3;
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CONTRATONUM) VALUES (2, 2, 1, '0000012', '99/2026');
COMMIT;
)";

// The fields of one Empenho.txt record that vary in this fixture.
struct Empenho
{
    QString nempg, licitacao, tipo, data, contrato, nome, documento, pessoa, dispensa, kavoContrato, kavoLicitacao;
    QString valor, produto, covid;
    QString convenio = {};
};

QString empenho(const Empenho &x)
{
    return QStringLiteral("10010201") + d(x.nempg, 10) + e(x.licitacao, 36) + QStringLiteral("202622001") + b(18)
        + QStringLiteral("33903000") + x.valor + e(x.produto, 255) + x.tipo + x.data + e(x.contrato, 16) + e(x.nome, 50)
        + QStringLiteral("202603") + e(x.documento, 14) + x.pessoa + QStringLiteral("0201") + e(x.dispensa, 16)
        + QStringLiteral("004 1220001") + b(2) + e(x.convenio, 16) + b(16 + 2 + 16 + 1) + x.kavoContrato
        + x.kavoLicitacao + QStringLiteral("    0100") + x.covid;
}

// March's LiqEmp.txt: the first commitment's two liquidations of one date summed, and the second one's.
QString liquidacoesDeMarco()
{
    return registros({
        QStringLiteral("0201") + d(QStringLiteral("1234567"), 10) + QStringLiteral("100115032026")
            + QStringLiteral("0000000000058765") + QStringLiteral("20262026030201") + d(QStringLiteral("0"), 10),
        QStringLiteral("0201") + d(QStringLiteral("2"), 10) + QStringLiteral("100116032026")
            + QStringLiteral("0000000000010000") + QStringLiteral("20262026030201") + d(QStringLiteral("0"), 10),
    });
}

} // namespace

class Empenho2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        if (HasFatalFailure())
            return;
        carrega(QString::fromUtf8(empenhos));
        geraTxt(QStringLiteral("03 - Março"),
            { QStringLiteral("EMPENHO.TXT"), QStringLiteral("ESTOREMP.TXT"), QStringLiteral("LIQEMP.TXT") });
    }
    QString marco(const char *arquivo) { return txt(QStringLiteral("03 - Março"), QString::fromLatin1(arquivo)); }
};

TEST_F(Empenho2019, CommitmentsWithTheirChecks)
{
    // Kind OR gives 3 and GL 2; a waiver gives its process number and the reason for no licitation; a found
    // contract is written and its reason left blank; "LICITAÇÃO" leaves the licitation reason blank; a contract code
    // not registered and an invalid tax number are entries, the record is written all the same.
    EXPECT_EQ(marco("Empenho.txt"),
        registros({
            empenho({ QStringLiteral("1234567"), QString(), QStringLiteral("3"), QStringLiteral("05032026"),
                QStringLiteral("0000012"), QStringLiteral("PAPELARIA LTDA"), QStringLiteral("11222333000181"),
                QStringLiteral("2"), QStringLiteral("5/2026"), b(257),
                e(QStringLiteral("2"), 2) + e(QStringLiteral("DISPENSADA"), 255), QStringLiteral("0000000000098765"),
                QStringLiteral("MATERIALDE ESCRITORIO"), QStringLiteral("1") }),
            empenho({ QStringLiteral("2"), QStringLiteral("3/2026"), QStringLiteral("2"), QStringLiteral("10032026"),
                QStringLiteral("999"), QStringLiteral("JOSE"), QStringLiteral("12345678900"), QStringLiteral("1"),
                QString(), b(257), b(257), QStringLiteral("0000000000010000"), QString(), QStringLiteral("0"),
                QStringLiteral("12026") }),
        }));
    EXPECT_EQ(errosTxt(),
        (QStringList {
            QStringLiteral("26 | Empenho.txt | 11 | CPF/CNPJ INVALIDO (COD. 11)"),
            QStringLiteral(
                "26 | Empenho.txt | COD. 999 - EMP. 2 | NUMERO DO CONTRATO NAO ENCONTRADO (COD. 999 - EMP. 2)"),
        }));
}

TEST_F(Empenho2019, ReversalsAndLiquidations)
{
    // The reversal carries the number of the reversed commitment of its own database and its amount without sign;
    // the liquidations of one commitment and date are summed, the budget unit first.
    EXPECT_EQ(marco("EstorEmp.txt"),
        registros({ QStringLiteral("10010201") + d(QStringLiteral("1234567"), 10) + QStringLiteral("2026     3")
            + QStringLiteral("20032026") + e(QStringLiteral("ANULACAO"), 120) + QStringLiteral("0000000000015000")
            + QStringLiteral("22026030201") + d(QStringLiteral("0"), 10) }));
    EXPECT_EQ(marco("LiqEmp.txt"), liquidacoesDeMarco());
}

// The commitments of the rest of the year, each liquidated in its own month (the statistics kept), are not read
// whole for March's liquidations: the statement starts from the month's liquidations and reaches each commitment
// by its index.
TEST_F(Empenho2019, LiquidationsAreReadFromTheMonthNotFromEveryCommitment)
{
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 10, DATE '2026-04-01' + MOD(T.N, 270), 'OR', 10
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM)
SELECT PK_DESPES, 1, PKEMP, 1, DATAE, 10 FROM DESPES WHERE PK_DESPES > 1000;
COMMIT;
)"));
    atualizaEstatisticas();
    const qint64 antes = leiturasSequenciais(QStringLiteral("DESPES"));
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("LIQEMP.TXT") });

    EXPECT_LT(leiturasSequenciais(QStringLiteral("DESPES")) - antes, 100);
    EXPECT_EQ(marco("LiqEmp.txt"), liquidacoesDeMarco());
}

TEST_F(Empenho2019, ReversalOfALiquidatedCommitment)
{
    carrega(QStringLiteral("UPDATE DESPES SET DTLIQ = '21.03.2026' WHERE PK_DESPES = 4; COMMIT;"));
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("ESTOREMP.TXT") });
    EXPECT_EQ(marco("EstorEmp.txt").mid(172, 1), QStringLiteral("1"));
}

TEST_F(Empenho2019, OptionsOfTheCommitmentFile)
{
    // A commitment of a supplier without a tax number.
    carrega(QStringLiteral(
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (4, 1, 12, 'Sem Documento', NULL);"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM)"
        " VALUES (5, 1, 5, '5', 1, 12, '11.03.2026', 'OR', 1);"
        "COMMIT;"));
    const QString cpf11 = QStringLiteral("26 | Empenho.txt | 11 | CPF/CNPJ INVALIDO (COD. 11)");
    const QString cpf12 = QStringLiteral("26 | Empenho.txt | 12 | CPF/CNPJ INVALIDO (COD. 12)");
    const QString contrato999 = QStringLiteral(
        "26 | Empenho.txt | COD. 999 - EMP. 2 | NUMERO DO CONTRATO NAO ENCONTRADO (COD. 999 - EMP. 2)");
    struct Caso
    {
        const char *opcao;
        // Per record: commitment, contract number, reason code for no contract, licitation number.
        QStringList registros;
        QStringList erros;
    };
    const Caso casos[] = {
        { "", { "1234567|0000012||", "2|999||3/2026", "5|||" }, { cpf11, contrato999, cpf12 } },
        // Contract numbers not exported: the reasons for no contract instead, and no contract look-up.
        { "_ChContrato", { "1234567||1|", "2||4|3/2026", "5|||" }, { cpf11, cpf12 } },
        // The detailed contract number; a commitment whose contract is not registered has none.
        { "_CampoContrato N", { "1234567|12/2026||", "2||4|3/2026", "5|||" }, { cpf11, cpf12 } },
        { "_ChLicitacao", { "1234567|0000012||", "2|999||", "5|||" }, { cpf11, contrato999, cpf12 } },
        // Only suppliers with a tax number.
        { "_ChCNPJ", { "1234567|0000012||", "2|999||3/2026" }, { cpf11, contrato999 } },
    };
    for (const Caso &caso : casos) {
        const QString opcao = QString::fromLatin1(caso.opcao);
        SCOPED_TRACE(opcao.toStdString());
        sigfis::txt2019::TFiltroTela &filtro = txt2019->_FiltrosTela;
        filtro._ChContrato = opcao == u"_ChContrato";
        filtro._CampoContrato = opcao == u"_CampoContrato N" ? QStringLiteral("N") : QStringLiteral("C");
        filtro._ChLicitacao = opcao == u"_ChLicitacao";
        filtro._ChCNPJ = opcao == u"_ChCNPJ";
        geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("EMPENHO.TXT") });
        QStringList registros;
        for (const QString &registro : marco("Empenho.txt").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            registros << QStringList { registro.mid(8, 10).trimmed(), registro.mid(369, 16).trimmed(),
                registro.mid(540, 2).trimmed(), registro.mid(18, 36).trimmed() }
                             .join(u'|');
        }
        EXPECT_EQ(registros, caso.registros);
        EXPECT_EQ(errosTxt(), caso.erros);
    }
}
