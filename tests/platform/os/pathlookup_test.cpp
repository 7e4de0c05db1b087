/*
 * Looks up paths whose upper and lower case differ from the names on disk, and checks the change
 * of Windows separators to slashes.
 */
#include "platform/os/pathlookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::os::resolveExistingPath;

TEST(PathLookup, FindsExistingComponentsWhateverTheirCase)
{
    QTemporaryDir temporary;
    const QString root = temporary.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Cidade/arq2025")));
    QFile file(root + QStringLiteral("/Cidade/arq2025/MIRU2025.fdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // In the third case CIDADE is found as Cidade, but the disk has only arq2025, so ARQ2024 and
    // the BCK after it stay as given. The "C:/" path matches nothing and comes back unchanged, as
    // does the empty one.
    const struct
    {
        QString given;
        QString expected;
    } cases[] = {
        { root + "/CIDADE/ARQ2025/miru2025.FDB", root + "/Cidade/arq2025/MIRU2025.fdb" },
        { root + "/cidade/ARQ2025/", root + "/Cidade/arq2025/" }, // trailing "/" kept
        { root + "/CIDADE/ARQ2024/BCK/", root + "/Cidade/ARQ2024/BCK/" }, // missing part as given
        { root + "/Cidade/arq2025/MIRU2025.fdb", root + "/Cidade/arq2025/MIRU2025.fdb" },
        { QStringLiteral("C:/MIRU_8/ARQ2025/"), QStringLiteral("C:/MIRU_8/ARQ2025/") },
        { QString(), QString() },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(resolveExistingPath(testCase.given), testCase.expected) << testCase.given.toStdString();
}

TEST(PathLookup, WindowsSeparatorsBecomeSlashes)
{
    EXPECT_EQ(
        platform::os::toLocalSeparators(QStringLiteral("C:\\MIRU_8\\ARQ2025\\")), QStringLiteral("C:/MIRU_8/ARQ2025/"));
}
