/*
 * Lets a test run a seeding for database number 1 and shows at the end whether it touched the rows
 * of number 2. SetUp loads the SQL from outraBase() and keeps a snapshot from outraBaseAgora();
 * TearDown takes a second snapshot and compares the two. The parts are tied together by the
 * primary keys: look-alike rows lie above 900000, where the snapshot looks for them and where
 * linhas() stops counting. A derived class that overrides SetUp or TearDown has to call the ones
 * here, or the comparison is lost.
 */
#pragma once

#include "fixture.h"
#include "recordingdialogs.h"

#include "core/intercept/tclientdataset.h"
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <map>

// Rows of database number 2 that look like what the seedings write and test for: the markers of every section, the
// codes the lists write, the tables the clean-ups update. A run for number 1 must leave them byte for byte as they
// are, and must not take another number's marker for its own.
inline QString outraBase()
{
    QString sql;
    // Raised before use, so the first key is 900001. The count runs on through the three calls: 24
    // rows for FONGRUPO, 27 for FONCODIGO up to 900051, 16 for VINGRUPO up to 900067. The
    // handwritten keys of the last two tables start at 900101 and 900301, and a longer code list
    // must stay below them.
    qint64 chave = 900000;
    // Writes one INSERT for every code. The first name in colunas takes the code, and resto is SQL
    // text, starting with a comma, that gives the values of the other columns. Their number has to
    // match: FONGRUPO names three columns, so resto brings two values.
    const auto linhas = [&](const char *tabela, const char *colunas, const char *codigos, const char *resto) {
        // The codes must be parted by exactly one blank; a second one would yield an empty code
        // and a row of its own.
        for (const QString &codigo : QString::fromLatin1(codigos).split(u' ')) {
            // The arg calls fill the lowest-numbered places first, so their order has to stay:
            // table and columns, then the key, then the code and the rest. The table name goes in
            // twice, the second time as part of the key column, as in PK_FONGRUPO.
            sql += QStringLiteral("INSERT INTO %1 (PK_%1, DB, %2) VALUES (%3, 2, '%4'%5);\n")
                       .arg(QLatin1String(tabela), QLatin1String(colunas))
                       .arg(++chave)
                       .arg(codigo, QString::fromUtf8(resto));
        }
    };
    // 01, 1 and 001 are different texts and give three rows, so a test on the code with or without
    // leading zeros can be caught taking the wrong row.
    linhas("FONGRUPO", "FONGRUPO, FONGRUPODESC, FONTIPO",
        "01 1 2 001 08 23 118 500 501 545 546 550 604 605 704 715 717 720 721 722 762 803 863 960",
        ", 'OUTRA BASE VAAT FINANCEIRA', 'X'");
    // The blank at the end of the first code literal matters: the compiler joins the two literals,
    // and without it 604 and 721 would become one code.
    linhas("FONCODIGO", "FONCODIGO, TIPO, FONCODIGODESC, VINCULADO",
        "0000 01 030 059 0502 0546 0605 0999 1071 1072 1546 2211 2301 2546 3130 3140 5001 9020 52 55 90 95 546 604 "
        "721 722 863",
        ", 'X', 'OUTRA BASE', 'X'");
    linhas("VINGRUPO", "VINGRUPO, VINGRUPONOME", "001 030 034 038 060 062 075 076 110 116 118 170 231 560 971 999",
        ", 'OUTRA BASE'");
    // The handwritten rows use a separate range of keys for every table, and a new row needs a key
    // above 900000 or the snapshot won't see it. The OBJETIVO_ODS row has to stay before the
    // META_ODS row, which refers to its key 900601. The text is decoded as UTF-8 because some
    // markers carry accents.
    return sql + QString::fromUtf8(R"(
INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900001, 2, '1', 'OUTRA BASE');
INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900002, 2, '2', 'OUTRA BASE');
INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900003, 2, '9', 'Recursos Condicionados');
INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900004, 2, '0', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900101, 2, '18',
    'Transferências do FUNDEB - Impostos 70%');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900102, 2, '35',
    'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900103, 2, '37',
    'TRANSFERÊNCIAS DA UNIÃO REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900104, 2, '54',
    'TRANSFERÊNCIAS FUNDO A FUNDO DE RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900105, 2, '59', 'OUTRA BASE AGS');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900106, 2, '501', 'OUTROS RECURSOS N');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900107, 2, '502', 'RECURSOS N');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900201, 2, 0, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900202, 2, 546, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900203, 2, 1010, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900204, 2, 1071, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900205, 2, 1111, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900206, 2, 1118,
    'Transferências do FUNDEB 70% – Complementação da União - VAAT');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900207, 2, 3030, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900208, 2, 3130, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900209, 2, 3202, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900210, 2, 7000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900211, 2, 21000, 'ATENÇÃO ESPECIALIZADA');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900212, 2, 135000000,
    'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900213, 2, 15000000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900214, 2, 15460000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900215, 2, 16050000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900216, 2, 16593220, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900217, 2, 28990000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900218, 2, 29400002, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900219, 2, 99999999, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900220, 2, 1500000000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900221, 2, 1502000000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900222, 2, 1971000000, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900223, 2, 1990000003, 'OUTRA BASE');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (900301, 2, '036',
    'Remuneração de Depósit Banc - FUNDEB 70%');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900401, 2, '116', '040', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900402, 2, '214', '210', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900403, 2, '113', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900404, 2, '803', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900405, 2, '690', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900406, 2, '601', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900407, 2, '260', '701', 'OUTRA BASE VAAF', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900408, 2, '800', '000', 'OUTRA BASE PARL.IND', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900409, 2, '260', '7001', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900410, 2, '088', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900411, 2, '540', '000', 'OUTRA BASE', 'S');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME, PADRAO) VALUES (900412, 2, '001', '000', 'OUTRA BASE', 'S');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900501, 2, '1.001', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900502, 2, '1.941.0000', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900503, 2, '1.214.2100', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900504, 2, '1.129.0040', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900505, 2, '9.715', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900506, 2, '9.605', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900507, 2, '9.720', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900508, 2, '9.762', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900509, 2, '9.863', 'OUTRA BASE', 'OUTRA');
INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900510, 2, '1.500', 'OUTRA BASE', 'OUTRA');
INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, DB, OBJETIVOODS, OBJETIVOODSNOME) VALUES (900601, 2, '1', 'OUTRA BASE');
INSERT INTO META_ODS (PK_META_ODS, DB, FK_OBJETIVO_ODS, METAODS, METAODSNOME) VALUES (900701, 2, 900601, '101', 'OUTRA BASE');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO)
    VALUES (900801, 2, '111', 8, 'ZZ', 'ZZ', 8, 'ZZ', 'ZZ');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO)
    VALUES (900901, 2, '111', 9, 'YY', 'YY', 9, 'YY', 'YY');
)");
}

// A fresh database for a seeding test, its messages recorded, with the other database number's look-alike rows
// checked unchanged at the end. New rows of the scratch dataset take the session's database number, that of the
// object under test.
class SeedingTest : public ::testing::Test
{
protected:
    // The snapshot has to come after the load and before the test body: taken earlier it would
    // lack the rows, taken later it would hide a change.
    void SetUp() override
    {
        // This hook is static, so it outlives the test object and would reach later tests if
        // TearDown didn't set it again.
        Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] { return 1; };
        base.load(outraBase());
        m_outraBase = outraBaseAgora();
    }
    void TearDown() override
    {
        // Put back first, so that it is done whatever the comparison below finds.
        Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] { return -1; };
        // Compared on the tables and columns that the test left in place.
        for (const auto &[tabela, agora] : outraBaseAgora()) {
            // The loop runs over the tables of the later snapshot, so one that the test dropped is
            // left out. A table that lost its rows is still there with an empty list, and that
            // shows as a difference.
            const Linhas &antes = m_outraBase[tabela];
            // Both sides are reduced to the columns that exist now, so a dropped column doesn't
            // count as a change. A column added during the test does: the earlier rows have no
            // value for it and show the marker for a missing column. EXPECT_EQ lets the loop go on
            // to the other tables.
            EXPECT_EQ(agora.texto(agora.colunas), antes.texto(agora.colunas))
                << "linhas do banco 2 de " << tabela.toStdString();
        }
    }

    QString valor(const QString &sql) const { return base.consulta(sql); }
    // Text that isn't a whole number, an empty one included, becomes 0, so an expected 0 doesn't
    // by itself show that the query found a value.
    int conta(const QString &sql) const { return valor(sql).toInt(); }
    // Rows written by a seeding are counted as long as their keys stay below 900000. With db set
    // to 2 the result shows rows that a run put under the wrong number.
    int linhas(const char *tabela, int db = 1) const
    {
        // Without the look-alike rows of number 2, which are checked apart.
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DB = %2 AND PK_%1 < 900000")
                         .arg(QLatin1String(tabela))
                         .arg(db));
    }

    ValidationDatabase base;
    testsupport::RecordingDialogs dialogs;
    // Declared after dialogs because it holds on to it. Members are destroyed in reverse order, so
    // the scope ends while the recorder still exists.
    platform::ui::ScopedDialogs scope { dialogs };

private:
    // Rows as text, one value per column.
    struct Linhas
    {
        // The position of a name here is the position of its value in every row of valores; the
        // two must be filled in the same order.
        QStringList colunas;
        QList<QStringList> valores;
        // Gives one text per row with the chosen columns in the chosen order, so two snapshots
        // with different columns can be compared. The first FONRO row reads 900201|2|0|OUTRA BASE.
        QStringList texto(const QStringList &escolhidas) const
        {
            QStringList result;
            for (const QStringList &linha : valores) {
                QStringList partes;
                for (const QString &coluna : escolhidas) {
                    const qsizetype posicao = colunas.indexOf(coluna);
                    // A missing column gets a marker instead of being skipped, which keeps the
                    // other values in their places.
                    partes << (posicao < 0 ? QStringLiteral("<sem coluna>") : linha.value(posicao));
                }
                result << partes.join(u'|');
            }
            return result;
        }
    };

    // The look-alike rows of database number 2 of the tables that the seedings write, by table.
    std::map<QString, Linhas> outraBaseAgora() const
    {
        std::map<QString, Linhas> tabelas;
        // A separate connection for every snapshot. Firebird doesn't show one connection the
        // uncommitted work of another, so a seeding has to commit before TearDown for its changes
        // to be noticed.
        platform::db::Connection connection(base.database.params());
        // The columns that the seedings write, those of them that the table still has (a test may drop one).
        static const std::pair<const char *, const char *> colunas[] = {
            { "FONINDUSO", "FONINDUSO, DESCRICAO" },
            { "FONGRUPO", "FONGRUPO, FONGRUPODESC, FONTIPO" },
            { "FONCODIGO", "FONCODIGO, TIPO, FONCODIGODESC, VINCULADO" },
            { "FONRO", "FONRO, DESCRICAO" },
            { "VINGRUPO", "VINGRUPO, VINGRUPONOME, NOME_ANT" },
            { "VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO, NOME_ANT" },
            { "FONTE_STN", "FONTE_STN, NOME" },
            { "OBJETIVO_ODS", "OBJETIVOODS, OBJETIVOODSNOME" },
            { "META_ODS", "FK_OBJETIVO_ODS, METAODS, METAODSNOME" },
            { "DESCON", "CONTA, FONGRUPO, FONCODIGO, FONRO" },
            { "DESCON_DETALHE", "CONTA, FONGRUPO, FONCODIGO, FONRO" },
        };
        for (const auto &[nome, campos] : colunas) {
            const QString tabela = QLatin1String(nome);
            Linhas linhas;
            // These two are added without asking the catalogue, so a size of 2 further down means
            // that none of the listed columns was found.
            linhas.colunas << QStringLiteral("PK_") + tabela << QStringLiteral("DB");
            // The names are split at a comma followed by one blank, so the lists above must keep
            // exactly that form.
            for (const QString &campo : QString::fromLatin1(campos).split(QStringLiteral(", "))) {
                // RDB$RELATION_FIELDS holds a row for every column of a table. Asking it first is
                // needed because a SELECT that names a missing column fails as a whole. Unquoted
                // names are stored in upper case, and the names above are written that way to
                // match.
                if (!connection
                         .select(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA "
                                                "AND RDB$FIELD_NAME = :CAMPO"),
                             { { QStringLiteral("TABELA"), tabela }, { QStringLiteral("CAMPO"), campo } })
                         .empty())
                    linhas.colunas << campo;
            }
            // A table that the test dropped has no columns left.
            if (linhas.colunas.size() == 2)
                continue;
            // The fixed order by key makes the two lists comparable row by row. A look-alike row
            // whose DB was changed drops out of this query and so shows as a difference.
            for (const platform::db::Row &row :
                connection.select(QStringLiteral("SELECT %2 FROM %1 WHERE DB = 2 AND PK_%1 > 900000 ORDER BY PK_%1")
                                      .arg(tabela, linhas.colunas.join(QStringLiteral(", "))))) {
                QStringList valores;
                // NULL gets a text of its own, so a column changed from NULL to an empty text is
                // still seen.
                for (const platform::data::Value &v : row)
                    valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                linhas.valores << valores;
            }
            // Stored even when no row was found; without the entry, TearDown would pass over a
            // table whose look-alike rows had been deleted.
            tabelas[tabela] = linhas;
        }
        return tabelas;
    }

    // Filled once in SetUp and compared in TearDown; a test that adds look-alike rows of its own
    // would have to take the snapshot again.
    std::map<QString, Linhas> m_outraBase;
};
