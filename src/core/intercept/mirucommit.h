#pragma once

#include "platform/db/query.h"

#include <QList>

#include <memory>

// Saves the cached updates of several queries in one dedicated transaction, all or nothing.
class IMIRUCommit
{
public:
    virtual ~IMIRUCommit() = default;
    // Applies every query with changes in a transaction of its own on the first query's connection; commits and
    // clears every change log, or rolls back and cancels every query's changes. On failure: false when pSilent,
    // else the error is raised again.
    virtual bool SalvarQuery(const QList<platform::db::Query *> &pQuerys, bool pSilent) = 0;
};

class TMIRUCommit : public IMIRUCommit
{
public:
    // The one instance of the process.
    static std::shared_ptr<IMIRUCommit> New();
    // Direct construction is refused: use New().
    TMIRUCommit();

    bool SalvarQuery(const QList<platform::db::Query *> &pQuerys, bool pSilent) override;

private:
    struct PrivateTag
    {
    };
    explicit TMIRUCommit(PrivateTag) { }
};
