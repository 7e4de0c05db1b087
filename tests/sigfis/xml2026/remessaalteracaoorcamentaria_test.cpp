/*
 * Checks the budget-change files for March, expenditure and revenue, against complete expected
 * texts, and a second fixture checks how the change type is chosen. The first fixture loads its
 * rows and runs the generator in SetUp, so its tests only read the result; the second builds its
 * rows from a table of cases and runs inside the test. Movements of database 2 imitate those of
 * database 1 and must not reach the files.
 */
#include "despesateste.h"

#include <QRegularExpression>

// Budget changes of March. Expenditure: decree 10 adds twice to the administration line on one day and once to
// health; decree 11 opens a special credit on a line without initial amount and reverses part of decree 10; a
// negative movement without decree of origin and an April movement are in neither file; health on the 1st and
// administration on the 31st are in. Revenue: two updates of one revenue on one day, a reduction of a revenue with
// negative forecast, a deduction booked on a 95 account, updates on the 1st and the 31st. Database 2 has look-alike
// decrees, movements (a reversal among them), parameters, and a 95 account of the deduction's number with a deduction
// booked on it.
class RemessaAlteracaoOrcamentaria : public DespesaTeste
{
protected:
    void SetUp() override
    {
        DespesaTeste::SetUp();
        // Except for decree 11, the rows of database 2 come before those they imitate, so a query
        // without the DB filter would tend to meet them first. Amounts such as 999 and 998 and
        // texts such as 'LEI DA OUTRA BASE' make a mix-up easy to see in the output.
        carrega(QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, DOTAC, CREDITO, EXTRA)
VALUES (7, 1, 7, 1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '3', '3', '90', '30', '00', '1.700.0000', 0, 'ES', 'N');

INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (9, 2, 10, '999/2026', NULL, NULL, NULL, 'T');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (1, 1, 10, '010/2026', '06.03.2026', '1.234/2025', '20.12.2025', 'T');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (2, 1, 11, '011/2026', NULL, NULL, NULL, 'R');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (8, 2, 11, '998/2026', NULL, NULL, NULL, 'R');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (9, 2, 1, 10, NULL, '05.03.2026', 1, 999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (19, 2, 1, 11, 10, '20.03.2026', 2, -998);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (1, 1, 1, 10, NULL, '05.03.2026', 1, 300);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (2, 1, 1, 10, NULL, '05.03.2026', 1, 200);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (3, 1, 2, 10, NULL, '05.03.2026', NULL, 150);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (4, 1, 7, 11, NULL, '12.03.2026', 4, 1000);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (5, 1, 1, 11, 10, '20.03.2026', 2, -80);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (6, 1, 1, 11, NULL, '21.03.2026', 1, -50);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (7, 1, 1, 10, NULL, '10.04.2026', 1, 70);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (8, 1, 2, 10, NULL, '01.03.2026', 1, 125);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (10, 1, 1, 11, NULL, '31.03.2026', 3, 75);

INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DECABERTURA) VALUES (9, 2, 'LEI DA OUTRA BASE', 'DEC DA OUTRA BASE');
INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DECABERTURA) VALUES (1, 1, '1.200/2025', '001/2026');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (9, 2, 60, 1, '1112.50.01', '1.999.0000', 1000, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (1, 1, 60, 1, '1112.50.01', '1.500.0000', 1000, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (2, 1, 61, 1, '1321.00.1.1.00', '1.500.0000', -10, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (8, 2, 62, 1, '9511.00.00', '1.999.0000', 0, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, TOTOR, EXTRA) VALUES (3, 1, 62, 1, '9511.00.00', '1.500.0000', 0, 'N');
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (9, 2, 60, NULL, '10.03.2026', 999);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (19, 2, 62, 60, '20.03.2026', 998);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (1, 1, 60, NULL, '10.03.2026', 250);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 1, 60, NULL, '10.03.2026', 50);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (3, 1, 61, NULL, '15.03.2026', -40);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (4, 1, 62, 60, '20.03.2026', 30);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (5, 1, 60, NULL, '01.03.2026', 20);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (6, 1, 61, NULL, '31.03.2026', 15);
COMMIT;
)"));
        // All three files are marked, the decentralisation one too, so its absence from the output
        // cannot come from not being chosen.
        view.marcados = { QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML"),
            QStringLiteral("REMESSAALTERACAOORCAMENTARIARECEITA.XML"),
            QStringLiteral("REMESSADESCENTRALIZACAOORCAMENTARIA.XML") };
        // Runs after the rows are committed. Period "03" is what gives the records their
        // Competencia 202603.
        gera(QStringLiteral("03"));
    }

    // Builds one expected record: two tabs before the record's tags, three before each element,
    // and CRLF line ends. The list keeps the elements in the order given, which a map would not,
    // and an empty value still gives an opening and a closing tag.
    static QString registro(const char *nome, std::initializer_list<std::pair<const char *, const char *>> elementos)
    {
        QString texto = QStringLiteral("\t\t<%1>\r\n").arg(QString::fromUtf8(nome));
        for (const auto &[elemento, valor] : elementos)
            texto += QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(QString::fromUtf8(elemento), QString::fromUtf8(valor));
        return texto + QStringLiteral("\t\t</%1>\r\n").arg(QString::fromUtf8(nome));
    }
};

TEST_F(RemessaAlteracaoOrcamentaria, ExpenditureChanges)
{
    // Holds what changes from record to record, already in the form the file shows: ISO dates, two
    // decimals and codes without dots.
    struct Alteracao
    {
        const char *id, *orgao, *unidade, *decreto, *estorno, *data, *publicacao, *lei, *dataLei, *tipo, *fonteAbertura,
            *funcao, *subFuncao, *programa, *tipoAcao, *acao, *natureza, *fonte, *valor;
    };
    const Alteracao alteracoes[] = {
        { "1", "0201", "02001", "010/2026", "Nao", "2026-03-05", "2026-03-06", "1.234/2025", "2025-12-20", "2", "1",
            "04", "122", "0001", "2", "2001", "339030", "1500", "500.00" },
        { "2", "0201", "02001", "011/2026", "Nao", "2026-03-12", "", "", "", "3", "5", "04", "122", "0001", "2", "2001",
            "339030", "1700", "1000.00" },
        { "3", "0201", "02001", "011/2026", "Nao", "2026-03-31", "", "", "", "2", "3", "04", "122", "0001", "2", "2001",
            "339030", "1500", "75.00" },
        { "4", "0202", "0200", "010/2026", "Nao", "2026-03-01", "2026-03-06", "1.234/2025", "2025-12-20", "2", "1",
            "10", "301", "0002", "1", "1001", "449051", "1600", "125.00" },
        { "5", "0202", "0200", "010/2026", "Nao", "2026-03-05", "2026-03-06", "1.234/2025", "2025-12-20", "2", "6",
            "10", "301", "0002", "1", "1001", "449051", "1600", "150.00" },
        { "6", "0201", "02001", "011/2026", "Sim", "2026-03-20", "", "", "", "1", "2", "04", "122", "0001", "2", "2001",
            "339030", "1500", "80.00" },
    };
    QString esperado = linhas({ "<RemessaAlteracaoOrcamentariaDespesa>", "\t<AlteracoesOrcamentariasDespesas>" });
    for (const Alteracao &a : alteracoes) {
        // TipoAlteracao and CodigoCreditoAdicional are both filled from a.tipo, so the two
        // elements have to agree in each record.
        esperado += registro("AlteracaoOrcamentariaDespesa",
            { { "Identificador", a.id }, { "CodigoOrgao", a.orgao }, { "CodigoUnidadeOrcamentaria", a.unidade },
                { "Competencia", "202603" }, { "CodigoUnidadeGestora", "1001" },
                { "NumeroInstrumentoAlteracao", a.decreto }, { "Estorno", a.estorno }, { "AnoAlteracao", "2026" },
                { "TipoInstrumentoAlteracao", "1" }, { "DataInstrumentoAlteracao", a.data },
                { "DataPublicacao", a.publicacao }, { "NumeroLeiAutorizativa", a.lei },
                { "DataLeiAutorizativa", a.dataLei }, { "TipoAlteracao", a.tipo }, { "FonteAbertura", a.fonteAbertura },
                { "CodigoFuncao", a.funcao }, { "CodigoSubFuncao", a.subFuncao }, { "CodigoPrograma", a.programa },
                { "TipoAcao", a.tipoAcao }, { "CodigoAcao", a.acao }, { "NaturezaDespesa", a.natureza },
                { "FonteRecurso", a.fonte }, { "ValorAlteracao", a.valor }, { "CodigoCreditoAdicional", a.tipo } });
    }
    esperado += linhas({ "\t</AlteracoesOrcamentariasDespesas>", "</RemessaAlteracaoOrcamentariaDespesa>" });
    // The whole text is compared, so an extra record, another order or a different line end fails
    // as well.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAlteracaoOrcamentariaDespesa.xml")), esperado);
}

TEST_F(RemessaAlteracaoOrcamentaria, RevenueChanges)
{
    // Lei and Decreto are the same in each record: they come from the parameter row of database 1
    // and not from the movement. The resource source is fixed too, because '1.500.0000' is written
    // as 1500.
    const auto alteracao = [](const char *id, const char *data, const char *item, const char *tipo, const char *valor,
                               const char *deducao) {
        return registro("AlteracaoOrcamentariaReceita",
            { { "Identificador", id }, { "CodigoUnidadeGestora", "1001" }, { "Competencia", "202603" },
                { "DataAlteracao", data }, { "CodigoItemReceita", item }, { "TipoAtualizacao", tipo },
                { "Valor", valor }, { "Lei", "1.200/2025" }, { "Decreto", "001/2026" }, { "FonteRecursos", "1500" },
                { "Deducao", deducao } });
    };
    // The 250 and 50 of the 10th become 300.00. The type follows the sign, so -40 gives 2 and 15
    // gives 1, while both keep Deducao 2 because their revenue has a negative forecast. The 30
    // booked on the 95 account is written last with its positive value, type 2, Deducao 3 and the
    // item of the deducted revenue behind a 9: 1112.50.01 becomes 911125001.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAlteracaoOrcamentariaReceita.xml")),
        linhas({ "<RemessaAlteracaoOrcamentariaReceita>", "\t<AlteracoesOrcamentariasReceitas>" })
            + alteracao("1", "2026-03-01", "11125001", "1", "20.00", "1")
            + alteracao("2", "2026-03-10", "11125001", "1", "300.00", "1")
            + alteracao("3", "2026-03-15", "13210011", "2", "-40.00", "2")
            + alteracao("4", "2026-03-31", "13210011", "1", "15.00", "2")
            + alteracao("5", "2026-03-20", "911125001", "2", "30.00", "3")
            + linhas({ "\t</AlteracoesOrcamentariasReceitas>", "</RemessaAlteracaoOrcamentariaReceita>" }));
}

// The decentralisation file is offered but never written nor listed.
TEST_F(RemessaAlteracaoOrcamentaria, DecentralisationIsNeverWritten)
{
    // Both places are checked, the status list and the output folder, since a listed file need not
    // have been written.
    EXPECT_TRUE(statusArquivos().filter(QStringLiteral("DESCENTRALIZACAO")).isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("RemessaDescentralizacaoOrcamentaria.xml")));
}

// Credits opened on lines without initial amount: the credit kind and the reopening decide the change type before
// the sign of the movement does. One line per case, each with a decree-10 movement of its own day; the last two
// are reversals of decree 10.
class RemessaAlteracaoCreditos : public DespesaTeste
{
};

// The table rows are turned into SQL, the file is generated once, and the four deciding values of
// each record are compared as one line of text. The cases have rising dates with the reversals at
// the end, which is also the order of the records in the file.
TEST_F(RemessaAlteracaoCreditos, TypeByCreditKindAndReopening)
{
    struct Caso
    {
        // Also serves as the primary key of both rows of the case, so it has to differ from case
        // to case.
        int ficha;
        // reabertura and decretoOrigem are pasted into the SQL as they stand, so a text value
        // brings its own quotes ("'S'") and NULL has none.
        const char *credito, *reabertura, *data, *valor;
        const char *decretoOrigem; // a reversal
        const char *esperado;
    };
    // An extraordinary credit (EX) gives 4, or 6 when reopened; 'N' counts like NULL. A special
    // one (ES) gives 5 when reopened and otherwise 3, even for the negative -40. With OR neither
    // rule applies, so the sign decides and -60 gives 1.
    const Caso casos[] = {
        { 21, "EX", "NULL", "02.03.2026", "100", "NULL", "4" },
        { 22, "EX", "'N'", "03.03.2026", "110", "NULL", "4" },
        { 23, "EX", "'S'", "04.03.2026", "200", "NULL", "6" },
        { 24, "ES", "'S'", "05.03.2026", "300", "NULL", "5" },
        { 25, "ES", "NULL", "06.03.2026", "-40", "10", "3" },
        { 26, "OR", "NULL", "07.03.2026", "-60", "10", "1" },
    };
    QString linhasDb = QStringLiteral("INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, TIPOMOV) "
                                      "VALUES (1, 1, 10, '010/2026', 'T');\n");
    for (const Caso &caso : casos) {
        // The first arg() fills the places marked %1 with the line number, and the second fills %2
        // to %6 in one pass. %3 and %4 stand without quotes in the text because they may be NULL.
        linhasDb += QStringLiteral(
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, CREDITO, REABERTURA, EXTRA) VALUES (%1, 1, %1, "
            "1, '02', '01', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.700.0000', 0, '%2', %3, "
            "'N');\n"
            "INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (%1, 1, %1, 10, "
            "%4, '%5', 1, %6);\n")
                        .arg(caso.ficha)
                        .arg(QString::fromUtf8(caso.credito), QString::fromUtf8(caso.reabertura),
                            QString::fromUtf8(caso.decretoOrigem), QString::fromUtf8(caso.data),
                            QString::fromUtf8(caso.valor));
    }
    carrega(linhasDb + QStringLiteral("COMMIT;\n"));
    // One marked file keeps the run to the expenditure changes.
    view.marcados = { QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML") };
    gera(QStringLiteral("03"));

    // Per record: value, reversal flag, change type and additional-credit code.
    const QString texto = arquivo(QStringLiteral("RemessaAlteracaoOrcamentariaDespesa.xml"));
    QStringList obtidos;
    // The lazy ".*?" together with the dot-matches-everything option runs across lines but stops
    // at the nearest next tag, so the values stay within one record. Only white space is allowed
    // between ValorAlteracao and CodigoCreditoAdicional, so the two must be neighbours.
    const QRegularExpression registro(QStringLiteral("<Estorno>(\\w+)</Estorno>.*?<TipoAlteracao>(\\d)</TipoAlteracao>"
                                                     ".*?<ValorAlteracao>([\\d.]+)</ValorAlteracao>\\s*"
                                                     "<CodigoCreditoAdicional>(\\d)</CodigoCreditoAdicional>"),
        QRegularExpression::DotMatchesEverythingOption);
    // globalMatch() goes on behind the previous match, so the records are collected in the order
    // of the file.
    for (auto match = registro.globalMatch(texto); match.hasNext();) {
        const auto encontrado = match.next();
        // The captures are put in the order value, reversal, type, credit code; the first case
        // reads "100.00 Nao 4 4".
        obtidos << QStringList(
            { encontrado.captured(3), encontrado.captured(1), encontrado.captured(2), encontrado.captured(4) })
                       .join(u' ');
    }
    QStringList esperados;
    for (const Caso &caso : casos) {
        // The QByteArray makes this a comparison of the characters; two plain char pointers would
        // be compared by address.
        const bool estorno = QByteArray(caso.decretoOrigem) != "NULL";
        // The sign is dropped because a reversal is written with a positive value: "-40" becomes
        // "40.00 Sim 3 3". The marker %3 is used twice because the type and the credit code have
        // to be equal.
        esperados << QStringLiteral("%1.00 %2 %3 %3")
                         .arg(QString::fromUtf8(caso.valor).remove(u'-'),
                             estorno ? QStringLiteral("Sim") : QStringLiteral("Nao"), QString::fromUtf8(caso.esperado));
    }
    // Comparing whole lists also catches a missing, additional or misplaced record.
    EXPECT_EQ(obtidos, esperados);
}
