#pragma once

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>

// A fresh fixture database and an open connection to it.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override { connection.open(database.params()); }

    // The Error thrown by action; fails the test when none is thrown.
    static platform::db::Error errorOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const platform::db::Error &error) {
            return error;
        }
        ADD_FAILURE() << "no error thrown";
        return platform::db::Error(QString());
    }

    qint64 count(const QString &table)
    {
        return connection.select(QStringLiteral("SELECT COUNT(*) FROM ") + table).at(0).at(0).toInt64();
    }

    testsupport::TestDatabase database;
    platform::db::Connection connection;
};
