#include "geradorteste.h"

namespace {

// The lines of one Balancete record; "nil" stands for a nil element.
QString balancete(int identificador, const QString &competencia, std::initializer_list<const char *> valores)
{
    static const char *const elementos[] = { "ContaContabil", "CodigoPoderOrgao", "CodigoSuperavitFinanceiro",
        "DividaConsolidada", "FonteDestinacaoRecursos", "NaturezaReceita", "NaturezaDespesa", "Funcao", "SubFuncao",
        "AnoInscricaoRestosPagar", "CodigoAcompanhamentoExecucaoOrcamentaria", "Valor", "Tipo", "NaturezaSaldo",
        "Deducao", "CodigoDetalhamentoSubfuncao" };
    QString texto = QStringLiteral("\t\t<Balancete>\r\n\t\t\t<Identificador>%1</Identificador>\r\n"
                                   "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>\r\n"
                                   "\t\t\t<Exercicio>2026</Exercicio>\r\n\t\t\t<Competencia>%2</Competencia>\r\n")
                        .arg(identificador)
                        .arg(competencia);
    const char *const *elemento = elementos;
    for (const char *valor : valores) {
        const QString nome = QString::fromLatin1(*elemento++);
        texto += qstrcmp(valor, "nil") == 0
            ? QStringLiteral("\t\t\t<%1 xsi:nil=\"true\"></%1>\r\n").arg(nome)
            : QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(nome, QString::fromUtf8(valor));
    }
    return texto + QStringLiteral("\t\t</Balancete>\r\n");
}

QString remessaBalancete(const QStringList &registros)
{
    return QStringLiteral("<RemessaBalancete xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                          "\t<Balancetes>\r\n")
        + registros.join(QString()) + QStringLiteral("\t</Balancetes>\r\n</RemessaBalancete>\r\n");
}

} // namespace

// Daily balances of March of the managing unit 1001 over accounts of every MSC type that selects attributes and
// one without relationship. The row of database 2 comes first, on the same account and group.
class RemessaBalancete : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES (100, 2, '111110601', 'D', 'F');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (100, 2, '111110601', '04', '111110200');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (100, 2, '111110601', 5, '10.03.2026', 1, '02', '01', '1.500.0000', 999, 0);

INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES (1, 1, '111110601', 'D', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES (2, 1, '218810100', 'C', 'F');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C) VALUES (3, 1, '621200000', 'C');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C) VALUES (4, 1, '622130000', 'C');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C) VALUES (5, 1, '631100000', 'C');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, D_C) VALUES (6, 1, '899999999', 'D');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (1, 1, '111110601', '04', '111110200');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (2, 1, '218810100', '08', '218810101');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (3, 1, '621200000', '06', '621200000');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (4, 1, '622130000', '07', '622130100');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TIPO_MATRIZ, CONTA_MATRIZ) VALUES (5, 1, '631100000', '09', '631100000');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, 1, 1, '1.1.1.2.50.0.1.00', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (2, 1, 2, 1, '1.3.2', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (3, 1, 3, 1, '92.1.1', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (5, 1, 5, 1, '95.1.1.1', 'N');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, COD_KAVO) VALUES (1, 1, '3.3.90.30.00', '33903001');

/* Bank: two debits and a credit in March (the financial indicator from the chart), one of February, one of the
   chamber, one of entry kind 30 and a closing entry of December. */
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (1, 1, '111110601', 1, '10.03.2026', 1, '02', '01', '1.500.0000', 1000, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (2, 1, '111110601', 1, '15.03.2026', 0, '02', '01', '1.500.0000', 234.56, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (3, 1, '111110601', 1, '20.03.2026', 5, '02', '01', '1.500.0000', 0, 100);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (4, 1, '111110601', 1, '10.02.2026', 1, '02', '01', '1.500.0000', 7000, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (5, 1, '111110601', 2, '10.03.2026', 1, '01', '01', '1.500.0000', 800, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (6, 1, '111110601', 1, '25.03.2026', 30, '02', '01', '1.500.0000', 60, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (7, 1, '111110601', 1, '31.12.2026', 33, '02', '01', '1.500.0000', 0, 40);
/* Withholding (type 08): the indicator of the row, the source without complement. */
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, ISF, FONTE_STN, COMPFR_STN, DEBIT, CREDI) VALUES (8, 1, '218810100', 1, '11.03.2026', 2, '02', '01', 'P', '1.500.0000', '7777', 45, 0);
/* Revenue (type 06): an item, a short code, a code of kind 2, a deduction of the item. */
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, FICHA_REC, CODRE, DEBIT, CREDI) VALUES (9, 1, '621200000', 1, '12.03.2026', 1, '02', '01', '1.500.0000', 1, '1.1.1.2.50.0.1.00', 0, 500);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, FICHA_REC, CODRE, DEBIT, CREDI) VALUES (10, 1, '621200000', 1, '12.03.2026', 1, '02', '01', '1.500.0000', 2, '1.3.2', 0, 12);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, FICHA_REC, CODRE, DEBIT, CREDI) VALUES (11, 1, '621200000', 1, '12.03.2026', 1, '02', '01', '1.500.0000', 3, '92.1.1', 0, 7);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, FICHA_REC, FICHA_DEDUZ, CODRE, DEBIT, CREDI) VALUES (12, 1, '621200000', 1, '13.03.2026', 1, '02', '01', '1.500.0000', 5, 1, '95.1.1.1', 50, 0);
/* Expense (type 07) and restos a pagar (type 09) of a year and of year 0. */
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, CDCATEC, CDFUNCAO, CDSUBFUNCAO, DEBIT, CREDI) VALUES (13, 1, '622130000', 1, '14.03.2026', 2, '02', '01', '1.500.0000', '3.3.90.30.00', '04', '122', 0, 300);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, CDCATEC, CDFUNCAO, CDSUBFUNCAO, ANO_DOC, DEBIT, CREDI) VALUES (14, 1, '631100000', 1, '14.03.2026', 2, '02', '01', '1.500.0000', '3.1.90.11.00', '04', '122', 2024, 0, 80);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, CDCATEC, CDFUNCAO, CDSUBFUNCAO, ANO_DOC, DEBIT, CREDI) VALUES (15, 1, '631100000', 1, '14.03.2026', 2, '02', '01', '1.500.0000', '3.1.90.11.00', '04', '122', 0, 0, 20);
/* Without relationship, neither debit nor credit. */
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, IE, CDPODER, CDORGAO, FONTE_STN, DEBIT, CREDI) VALUES (16, 1, '899999999', 1, '16.03.2026', 1, '02', '01', '1.500.0000', 0, 0);
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSABALANCETE.XML") };
    }
};

TEST_F(RemessaBalancete, MonthWithTheAttributesOfEachMatrixType)
{
    gera(QStringLiteral("03"));

    const QString c = QStringLiteral("202603");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaBalancete.xml")),
        remessaBalancete({
            balancete(1, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "100.00", "2",
                    "C", "nil", "nil" }),
            balancete(2, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "1234.56", "1",
                    "D", "nil", "nil" }),
            balancete(3, c,
                { "218810101", "0201", "2", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "45.00", "2", "D",
                    "nil", "nil" }),
            balancete(4, c,
                { "621200000", "0201", "nil", "nil", "1500", "11125001", "nil", "nil", "nil", "nil", "0000", "500.00",
                    "1", "C", "1", "nil" }),
            balancete(5, c,
                { "621200000", "0201", "nil", "nil", "1500", "132     ", "nil", "nil", "nil", "nil", "0000", "12.00",
                    "1", "C", "1", "nil" }),
            balancete(6, c,
                { "621200000", "0201", "nil", "nil", "1500", "911125001", "nil", "nil", "nil", "nil", "0000", "50.00",
                    "1", "D", "3", "nil" }),
            balancete(7, c,
                { "621200000", "0201", "nil", "nil", "1500", "9211    ", "nil", "nil", "nil", "nil", "0000", "7.00",
                    "1", "C", "2", "nil" }),
            balancete(8, c,
                { "622130100", "0201", "nil", "nil", "1500", "nil", "33903001", "04", "122", "nil", "0000", "300.00",
                    "2", "C", "nil", "nil" }),
            balancete(9, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "nil", "0000", "20.00",
                    "2", "C", "nil", "nil" }),
            balancete(10, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "2024", "0000", "80.00",
                    "2", "C", "nil", "nil" }),
            balancete(11, c,
                { "899999999", "0201", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "0.00", "1", "D",
                    "nil", "nil" }),
        }));
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSABALANCETE.XML 1"));
}

// Period 13: every group up to 31 December with its movement type, then again as the final balance (type 3).
TEST_F(RemessaBalancete, ClosingPeriodSendsMovementsAndFinalBalances)
{
    carrega(QStringLiteral("DELETE FROM CONDIA_KAVO WHERE DB = 1 AND BALCO <> '111110601'; COMMIT;"));
    gera(QStringLiteral("13"));

    const QString c = QStringLiteral("202613");
    const auto banco = [&c](int identificador, const char *valor, const char *tipo, const char *natureza) {
        return balancete(identificador, c,
            { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", valor, tipo, natureza,
                "nil", "nil" });
    };
    EXPECT_EQ(arquivo(QStringLiteral("RemessaBalancete.xml")),
        remessaBalancete({
            banco(1, "100.00", "1", "C"),
            banco(2, "40.00", "2", "C"),
            banco(3, "60.00", "", "D"),
            banco(4, "8234.56", "1", "D"),
            banco(5, "140.00", "3", "C"),
            banco(6, "8294.56", "3", "D"),
        }));
}
