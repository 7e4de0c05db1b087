#include "expectedmessages.h"
#include "recordingdialogs.h"

#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform::ui;

TEST(RecordingDialogs, RecordsMessagesWithTheTypesCaption)
{
    RecordingDialogs dialogs;
    dialogs.warning(QString(), QStringLiteral("Cuidado"));
    dialogs.error(QStringLiteral("Erro na Base de Dados"), QStringLiteral("Falhou"));
    dialogs.information(QString(), QStringLiteral("Pronto"));
    dialogs.show(MessageType::Custom, QString(), QStringLiteral("Livre"), Button::None);

    const QList<Message> &messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].type, MessageType::Warning);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(messages[1].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(messages[2].caption, QStringLiteral("Informação"));
    EXPECT_EQ(messages[3].caption, QCoreApplication::applicationName());
    EXPECT_EQ(messages[3].buttons, Buttons(Button::Ok)); // a box always has a button
    EXPECT_EQ(dialogs.texts(), QStringList({ "Cuidado", "Falhou", "Pronto", "Livre" }));
}

TEST(RecordingDialogs, AnswersQueuedAnswersThenTheFirstButton)
{
    RecordingDialogs dialogs;
    dialogs.queueAnswer(Button::No);
    dialogs.information(QString(), QStringLiteral("Sem a resposta")); // offers no "No"
    EXPECT_EQ(dialogs.question(QString(), QStringLiteral("Continuar?")), Button::No);
    EXPECT_EQ(dialogs.question(QString(), QStringLiteral("De novo?")), Button::Yes);
    EXPECT_EQ(
        dialogs.show(MessageType::Warning, QString(), QStringLiteral("x"), Button::Cancel | Button::Ok), Button::Ok);
    EXPECT_EQ(dialogs.messages()[0].answer, Button::Ok);
    EXPECT_EQ(dialogs.messages()[1].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(dialogs.messages()[1].answer, Button::No);
}

TEST(Dialogs, ScopedServiceIsCurrentWhileAlive)
{
    Dialogs *standardError = &Dialogs::current();
    RecordingDialogs recording;
    {
        ScopedDialogs scope(recording);
        EXPECT_EQ(&Dialogs::current(), &recording);
        Dialogs::current().information(QString(), QStringLiteral("gravado"));
    }
    EXPECT_EQ(&Dialogs::current(), standardError);
    EXPECT_EQ(recording.texts(), QStringList({ "gravado" }));
}

// Without widgets nobody answers: a question takes its default button, else its first one, and nothing waits.
TEST(Dialogs, WithoutWidgetsTheDefaultAnswersUnattended)
{
    // The tests' own default (a message no test expects fails it) steps aside.
    Dialogs *const testsDefault = Dialogs::setDefault(nullptr);
    const auto restore = qScopeGuard([testsDefault] { Dialogs::setDefault(testsDefault); });
    Dialogs &standardError = Dialogs::current();
    EXPECT_EQ(standardError.question(QString(), QStringLiteral("Continuar?")), Button::Yes);
    EXPECT_EQ(standardError.show(MessageType::Warning, QString(), QStringLiteral("Gravar?"),
                  Button::Yes | Button::No | Button::Cancel, Button::No),
        Button::No);
}

// In the data tests a message that nobody expects fails the test that met it; expected messages take their answers
// in their order, and one that never came fails the test too.
TEST(TestMessages, AnUnexpectedMessageFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(Dialogs::current().information(QString(), QStringLiteral("Gravado!")),
        "a message the test did not expect: \"Informação\": \"Gravado!\"");
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ExpectedMessages mensagens;
            mensagens.expect(QStringLiteral("Excluir"), Button::No);
            Dialogs::current().warning(QString(), QStringLiteral("Outra"));
            Dialogs::current().question(QString(), QStringLiteral("Excluir o registro?"));
        },
        "a message the test did not expect (expected \"Excluir\"): \"Aviso\": \"Outra\"");
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ExpectedMessages mensagens;
            mensagens.expect(QStringLiteral("Excluir"), Button::No);
        },
        "an expected message never came: \"Excluir\"");
}

TEST(TestMessages, ExpectedMessagesTakeTheirAnswersInOrder)
{
    testsupport::ExpectedMessages mensagens;
    mensagens.expect(QStringLiteral("Excluir"), Button::No).expect(QStringLiteral("Gravar"));
    EXPECT_EQ(Dialogs::current().question(QString(), QStringLiteral("Excluir o registro?")), Button::No);
    EXPECT_EQ(Dialogs::current().question(QString(), QStringLiteral("Gravar?")), Button::Yes);
    ASSERT_EQ(mensagens.messages().size(), 2);
    EXPECT_EQ(mensagens.messages().at(0).answer, Button::No);
}

// The tests' recorder: a message counts as looked at once the test reads it, by its place, a match or the whole
// list; one never read fails the test when the recorder is cleared or goes, the set-up's messages as much as the
// test's own.
TEST(TestMessages, ARecordedMessageTheTestNeverReadFailsIt)
{
    const auto registra = [](testsupport::RecordingDialogs &dialogs) {
        dialogs.warning(QString(), QStringLiteral("Preparado"));
        dialogs.information(QString(), QStringLiteral("Gravado!"));
    };
    struct Caso
    {
        const char *nome;
        std::function<void(testsupport::RecordingDialogs &)> le;
        bool falha;
    };
    const Caso casos[] = {
        { "the last only", [](testsupport::RecordingDialogs &d) { (void)d.texts().last(); }, true },
        { "the first only", [](testsupport::RecordingDialogs &d) { (void)d.messages().front(); }, true },
        { "the count of the others",
            [](testsupport::RecordingDialogs &d) {
                (void)d.texts().front();
                (void)d.messages().size();
            },
            true },
        { "one match", [](testsupport::RecordingDialogs &d) { (void)d.texts().contains(QStringLiteral("Gravado!")); },
            true },
        { "cleared unread",
            [](testsupport::RecordingDialogs &d) {
                (void)d.texts().front();
                d.clear();
            },
            true },
        { "each by its place",
            [](testsupport::RecordingDialogs &d) {
                (void)d.texts().at(0);
                (void)d.messages().last();
            },
            false },
        { "the whole list",
            [](testsupport::RecordingDialogs &d) {
                EXPECT_EQ(d.texts(), QStringList({ "Preparado", "Gravado!" }));
            },
            false },
        { "the new ones after the first",
            [](testsupport::RecordingDialogs &d) {
                (void)d.texts().front();
                EXPECT_EQ(d.newTexts(), QStringList { "Gravado!" });
                d.clear();
            },
            false },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.falha) {
            EXPECT_NONFATAL_FAILURE(
                {
                    testsupport::RecordingDialogs dialogs;
                    registra(dialogs);
                    caso.le(dialogs);
                },
                "a message the test did not look at");
        } else {
            testsupport::RecordingDialogs dialogs;
            registra(dialogs);
            caso.le(dialogs);
        }
    }
    // A question that takes the answer queued for it, every message before it read, counts as looked at.
    testsupport::RecordingDialogs dialogs;
    dialogs.queueAnswer(Button::No);
    EXPECT_EQ(dialogs.question(QString(), QStringLiteral("Excluir?")), Button::No);
}
