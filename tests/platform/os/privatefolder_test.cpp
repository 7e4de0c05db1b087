/*
 * Checks that privateFolder makes folders with mode 0700 under a folder named after the account,
 * and that it throws when something unsuitable already stands in that place. The fixture redirects
 * TMPDIR first, so the real temporary area is not touched.
 */
#include "platform/os/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the temporary area at a folder of the test for the test's duration.
class PrivateFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // The name carries the effective user number: for account 1000 it ends in /kavo-1000.
        accountFolder = temporary.path() + QStringLiteral("/kavo-%1").arg(::geteuid());
    }
    void TearDown() override { qputenv("TMPDIR", previous); }

    QTemporaryDir temporary;
    QByteArray previous;
    QString accountFolder;
};

mode_t modeOf(const QString &path)
{
    struct stat info;
    // The mask drops the file type bits and keeps the permissions. A path that cannot be examined
    // gives 0, which never equals 0700, so a missing folder fails the check.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST_F(PrivateFolderTest, MakesFoldersOnlyTheAccountCanUseAndFindsThemAgain)
{
    const QString folder = platform::os::privateFolder(QStringLiteral("firebird"));
    EXPECT_EQ(folder, accountFolder + QStringLiteral("/firebird"));
    EXPECT_EQ(modeOf(accountFolder), mode_t(0700));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(platform::os::privateFolder(QStringLiteral("firebird")), folder);
}

TEST_F(PrivateFolderTest, RefusesAnAccountFolderThatOthersCouldHaveMadeOrCanChange)
{
    const QByteArray path = QFile::encodeName(accountFolder);
    // This folder belongs to the account and has mode 0700, so in the link case the link itself is
    // the only ground for refusal.
    const QString elsewhere = temporary.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);
    const struct
    {
        const char *name;
        bool needsRoot; // only root can give a folder to another account
        std::function<void()> prepare;
    } cases[] = {
        { "open to others", false, [&] { ::mkdir(path.constData(), 0700), ::chmod(path.constData(), 0777); } },
        { "a link to another folder", false, [&] { QFile::link(elsewhere, accountFolder); } },
        { "a file", false, [&] { QFile(accountFolder).open(QIODevice::WriteOnly); } },
        { "of another account", true,
            [&] { ::mkdir(path.constData(), 0700), (void)::chown(path.constData(), 65534, 65534); } },
    };
    for (const auto &testCase : cases) {
        if (testCase.needsRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(testCase.name);
        // Clears what the previous case left. The link has to go first: removeRecursively on a
        // path that is still a link would delete the contents of the folder it points to.
        QFile::remove(accountFolder);
        QDir(accountFolder).removeRecursively();
        testCase.prepare();
        EXPECT_THROW(platform::os::privateFolder(QStringLiteral("tests")), std::runtime_error);
    }
}

} // namespace
