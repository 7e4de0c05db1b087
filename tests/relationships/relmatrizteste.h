/*
 * Builds the installation that the MscRelationship tests run against and gives two ways to check a
 * result. The free functions turn arguments into INSERT statements; the fixture loads plan rows
 * for databases 1 and 2, puts national rows in a separate reference database, then creates the
 * application context. Tests can compare what the relationship's dataset holds in memory with what
 * has reached CONPLA_KAVO_MATRIZ.
 */
#pragma once

#include "exercisedatabase.h"
#include "scopedvalue.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "relationships/relmatriz.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ui::Button;
using relationships::MscRelationship;

inline QString linhaPlano(int pk, int db, const QString &balco, const QString &dc, const QString &isf,
    const QString &conta = QString(), const QString &tipo = QString())
{
    // Tests isNull, not isEmpty: the default QString() becomes SQL NULL, while an empty but
    // non-null string is stored as ''. The quotes come from here, which is why %6 and %7 have none
    // in the template.
    const auto texto = [](const QString &valor) {
        return valor.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + valor + QLatin1Char('\'');
    };
    // The last arg call fills %3 to %7 in one pass, so text inside one value is not taken for a
    // placeholder. %3 serves twice: 111110200 also gives the title 'CONTA 111110200'.
    return QStringLiteral("INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO, D_C, ISF, TIPO, "
                          "CONTA_MATRIZ, TIPO_MATRIZ) VALUES (%1, %2, '%3', 'CONTA %3', '%4', '%5', 'A', %6, %7);\n")
        .arg(pk)
        .arg(db)
        .arg(balco, dc, isf, texto(conta), texto(tipo));
}

inline QString linhaNacional(const QString &conta, const QString &especific, const QString &natur, const QString &isf)
{
    // The column list puts INDICADOR_SUP_FINAN before NATUR, so isf fills %3 and natur %4, the
    // reverse of the parameter order.
    return QStringLiteral("INSERT INTO PLANO_KAVO (UF, ANO, CONTA, DESCR, ESPECIFIC, INDICADOR_SUP_FINAN, NATUR, TIPO)"
                          " VALUES ('ZZ', 2024, '%1', 'MSC %1', '%2', '%3', '%4', 'A');\n")
        .arg(conta, especific, isf, natur);
}

class RelMatrizTest : public ::testing::Test
{
protected:
    RelMatrizTest() = default;
    // The installation with `ini` added to its settings.
    explicit RelMatrizTest(const QByteArray &ini)
        : installation(2024, ini)
    {
    }

    void SetUp() override { prepara(QStringLiteral("RJ")); }

    void prepara(const QString &estado)
    {
        // Both client records share year and state, so the plan rows are told apart by DB alone.
        // Within database 2 only 211000000 starts with an account and type; the others start as
        // NULL.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024"), estado)
            + clientRecordSql(2, QStringLiteral("2024"), estado)
            // The other database's look-alike rows come first.
            + linhaPlano(1, 1, QStringLiteral("111110100"), QStringLiteral("D"), QStringLiteral("F"),
                QStringLiteral("999999999"), QStringLiteral("99"))
            + linhaPlano(2, 2, QStringLiteral("111110100"), QStringLiteral("D"), QStringLiteral("F"))
            + linhaPlano(3, 2, QStringLiteral("111110200"), QStringLiteral("C"), QStringLiteral("F"))
            + linhaPlano(4, 2, QStringLiteral("113"), QStringLiteral("D"), QStringLiteral("P"))
            + linhaPlano(5, 2, QStringLiteral("311100000"), QStringLiteral("D"), QStringLiteral("P"))
            + linhaPlano(6, 2, QStringLiteral("211000000"), QStringLiteral("C"), QStringLiteral("P"),
                QStringLiteral("211000000"), QStringLiteral("12")));
        referencia = &installation.addReferenceDatabase();
        // Each plan account meets a different case: 111110100 is the prefix of two longer codes,
        // 111110200 has nature C and agrees only with 11111020001, 113 finds 113810000 with nature
        // X, 311100000 differs in its F/P indicator, and 211000000 has no national row.
        referencia->load(
            // The synthetic row is passed over; the first analytic candidate decides.
            linhaNacional(QStringLiteral("111110100"), QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("F"))
            + linhaNacional(
                QStringLiteral("11111010001"), QStringLiteral("P123X"), QStringLiteral("D"), QStringLiteral("F"))
            + linhaNacional(
                QStringLiteral("11111010002"), QStringLiteral("P456"), QStringLiteral("D"), QStringLiteral("F"))
            + linhaNacional(QStringLiteral("111110200"), QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("F"))
            + linhaNacional(
                QStringLiteral("11111020001"), QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("F"))
            + linhaNacional(
                QStringLiteral("113810000"), QStringLiteral("P01"), QStringLiteral("X"), QStringLiteral("F"))
            + linhaNacional(
                QStringLiteral("311100000"), QStringLiteral("P02"), QStringLiteral("D"), QStringLiteral("F")));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(2);
    }

    QString plano(MscRelationship &relacao, const QString &balco, const QString &campo = QStringLiteral("CONTA_MATRIZ"))
    {
        // The filter is lifted first so that locate can also reach a row it would hide. A missing
        // row gives a marker text, which keeps it distinct from a row whose field is empty.
        platform::data::ClientDataSet &dados = relacao.cds(MscRelationship::Plano);
        dados.setFiltered(false);
        const bool achou = dados.locate(QStringLiteral("BALCO"), { platform::data::Value(balco) });
        const QString valor = achou ? dados.fieldByName(campo).asString() : QStringLiteral("<sem linha>");
        // The value is already copied out, so filtering may move the cursor without harm. The
        // state comes from semRelacionamento(), not from what was set before the call.
        dados.setFiltered(relacao.semRelacionamento());
        return valor;
    }

    QString gravado(int db, const QString &balco)
    {
        // Declared before the query, which holds only a raw pointer to it, so the connection is
        // destroyed last.
        auto conexao = installation.ownerConnection();
        platform::db::Query consulta;
        consulta.setConnection(conexao.get());
        // COALESCE keeps a NULL from blanking the whole concatenation: an unlinked row reads "/",
        // and database 1's row starts as "999999999/99".
        consulta.setSql(QStringLiteral("SELECT COALESCE(CONTA_MATRIZ, '') || '/' || COALESCE(TIPO_MATRIZ, '') "
                                       "FROM CONPLA_KAVO_MATRIZ WHERE DB = %1 AND BALCO = '%2'")
                            .arg(db)
                            .arg(balco));
        consulta.open();
        return consulta.field(0).asString();
    }

    // This initializer applies only to the default constructor; the one taking ini replaces it, so
    // both must name the same year as the rows loaded in prepara.
    ExerciseInstallation installation { 2024 };
    const testsupport::TestDatabase *referencia = nullptr;
    core::ApplicationContext context;
};
