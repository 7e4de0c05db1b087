// Fund-source seeding speed: the whole ATUALIZA_FONTES of a São Paulo entity on an empty fixture database and again
// on the seeded one, against inserting the same final rows into another empty fixture with one prepared statement
// per table and one commit per row (the seeding commits row by row too). The best of a few rounds, each on fresh
// databases. Last line: seeding_ratio=<run/bare>.

#include "validation/verificacoescadastro.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/dialogs.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Each round builds two databases, one to seed and one for the bare inserts.
constexpr int rounds = 3;
const char *const exercicio = "2025";

// The tables that the run writes for the state.
const QStringList tabelas { QStringLiteral("FONTE_STN"), QStringLiteral("FONINDUSO"), QStringLiteral("FONGRUPO"),
    QStringLiteral("FONCODIGO"), QStringLiteral("FONRO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO") };

// Value i of each row in linhas belongs to colunas[i]; insere() binds by that position.
struct Tabela
{
    QString nome;
    QStringList colunas;
    platform::db::Rows linhas;
};

// Times in nanoseconds of the run on the empty database and of the repeat on the seeded one, with
// the tables as they stand after both.
struct Rodada
{
    qint64 primeira = 0;
    qint64 segunda = 0;
    std::vector<Tabela> finais;
};

// The one client row that a run starts from. Both roda() and insere() call it, so the seeding and
// the bare inserts begin with the same content.
void cliente(const testsupport::TestDatabase &base)
{
    base.load(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CGC, EST, MEXER, PCASP) "
                             "VALUES (1, 1, 1, '12.345.678/0001-95', 'SP', '%1', 'S');")
                  .arg(QLatin1String(exercicio)));
}

// Only ATUALIZA_FONTES() is timed; building the object is left out. The owner is declared first so
// that it outlives the object that refers to it.
qint64 semeia(const testsupport::TestDatabase &base)
{
    QObject dono;
    validation::TVerificacoesCadastro objeto(dono, QStringLiteral("1"), base.path(), base.path(), false, 1);
    QElapsedTimer timer;
    timer.start();
    objeto.ATUALIZA_FONTES();
    return timer.nsecsElapsed();
}

Rodada roda()
{
    testsupport::TestDatabase base;
    cliente(base);
    Rodada rodada;
    rodada.primeira = semeia(base);
    // Runs on the same database without a reset, which makes it the time of seeding what is
    // already there.
    rodada.segunda = semeia(base);
    // Opened after both runs, so it reads what they left committed.
    platform::db::Connection conexao(base.params());
    for (const QString &nome : tabelas) {
        Tabela tabela { nome, {}, {} };
        // Firebird pads the names in its system tables with blanks, hence TRIM. The names found
        // here build the SELECT below, so the values come back in the order of colunas.
        for (const auto &linha :
            conexao.select(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                          "WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"),
                { { QStringLiteral("T"), nome } }))
            tabela.colunas << linha.front().toString();
        tabela.linhas = conexao.select(QStringLiteral("SELECT %1 FROM %2").arg(tabela.colunas.join(u','), nome));
        rodada.finais.push_back(std::move(tabela));
    }
    return rodada;
}

// The same rows, each inserted and committed by itself through the table's one prepared statement.
qint64 insere(const std::vector<Tabela> &finais)
{
    testsupport::TestDatabase base;
    cliente(base);
    platform::db::Connection conexao(base.params());
    QElapsedTimer timer;
    // Started once the database, client row and connection are ready, so it covers preparing,
    // inserting and committing.
    timer.start();
    for (const Tabela &tabela : finais) {
        QStringList parametros;
        // Each parameter takes its column's name: columns A and B give INSERT INTO T (A,B) VALUES
        // (:A,:B).
        for (const QString &coluna : tabela.colunas)
            parametros << u':' + coluna;
        platform::db::Statement insercao(conexao,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela.nome, tabela.colunas.join(u','), parametros.join(u',')));
        // Prepared once per table, outside the row loop, so each row pays only for binding,
        // execution and commit.
        insercao.prepare();
        for (const auto &linha : tabela.linhas) {
            // A transaction lives for one row, so the statement must be handed the new one before
            // it executes; the one from the previous row no longer exists.
            platform::db::Transaction transacao(conexao);
            transacao.start();
            insercao.setTransaction(&transacao);
            for (qsizetype i = 0; i < tabela.colunas.size(); ++i)
                insercao.setParameter(tabela.colunas.at(i), linha.at(i));
            insercao.execute();
            transacao.commit();
        }
    }
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The session's database number equals the DB value of the client row that cliente() inserts.
    Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] { return 1; };
    // Installed before the first round so that a message is recorded instead of waiting for an
    // answer.
    platform::ui::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs escopo(dialogs);

    // Starting from the largest value lets the first round always become the best so far.
    qint64 run = std::numeric_limits<qint64>::max();
    qint64 primeira = 0;
    qint64 segunda = 0;
    qint64 bare = std::numeric_limits<qint64>::max();
    qsizetype total = 0;
    for (int rodada = 0; rodada < rounds; ++rodada) {
        const Rodada medida = roda();
        // A run that showed a message may not have done the whole work, so its time is not used
        // and the benchmark stops.
        if (!dialogs.messages().isEmpty())
            qFatal("the seeding reported: %s", qPrintable(dialogs.texts().join(u'\n')));
        // Rounds compare by the sum of both runs, and the two parts are kept from the same round
        // so that they add up to `run`.
        if (medida.primeira + medida.segunda < run) {
            run = medida.primeira + medida.segunda;
            primeira = medida.primeira;
            segunda = medida.segunda;
        }
        // Reset each round, so the total counts one database and not the sum of the rounds.
        total = 0;
        for (const Tabela &tabela : medida.finais) {
            total += qsizetype(tabela.linhas.size());
            if (rodada == 0)
                std::printf("%s_rows=%lld\n", qPrintable(tabela.nome), static_cast<long long>(tabela.linhas.size()));
        }
        // The best bare time is kept on its own and may come from another round than the best
        // seeding.
        bare = std::min(bare, insere(medida.finais));
    }
    std::printf("rows=%lld exercise=%s\n", static_cast<long long>(total), exercicio);
    std::printf("first_run_ms=%.1f second_run_ms=%.1f\n", primeira / 1e6, segunda / 1e6);
    std::printf("bare_insert_ms=%.1f\n", bare / 1e6);
    // Both seeding runs stand over one pass of inserts: 1200 and 300 ms against 1000 give 1.50.
    std::printf("seeding_ratio=%.2f\n", double(run) / double(bare));
    return 0;
}
