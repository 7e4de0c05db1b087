#pragma once

#include "dataset.h"

#include <QString>

#include <vector>

namespace platform::data {

// How the generated UPDATE and DELETE find the row.
enum class UpdateMode {
    WhereKeyOnly, // the key fields, and the fields that changed (their values as read)
    WhereAll, // every field marked "in where"
    WhereChanged, // the key fields and the fields that changed
};

enum class UpdateKind { Modify, Insert, Delete };

// Rows and their fields, as a provider hands them to a client dataset.
struct ProviderData
{
    FieldDefs fieldDefs;
    std::vector<std::vector<Value>> rows; // values in fieldDefs order
};

// One row the provider could not apply.
struct ApplyError
{
    RecordPtr record;
    UpdateKind kind = UpdateKind::Modify;
    QString message;
    long errorCode = 0; // the database's error code, 0 when the error did not come from the database
};

struct ApplyResult
{
    std::vector<RecordPtr> applied;
    std::vector<ApplyError> errors;
    // The provider rolled its own transaction back (too many errors): nothing of the delta reached the database.
    bool rolledBack = false;
};

// The source of a client dataset's rows and the target of its changes.
class Provider
{
public:
    virtual ~Provider() = default;

    // The rows for a command: the provider's own command when commandText is empty, else commandText (which the
    // provider must allow). Parameters with a name the command uses replace the command's own values.
    virtual ProviderData getData(const QString &commandText, const Params &params) = 0;
    // The parameters of the provider's command, for a client dataset that takes them over.
    virtual Params fetchParams() { return {}; }
    // Applies the changed records (Dataset::delta()); fields carry the client's provider flags. Stops when the
    // errors exceed maxErrors (-1: no limit), rolling back what it started; a database provider also stops at a
    // row another transaction holds, the records after it neither applied nor refused.
    virtual ApplyResult applyUpdates(const FieldDefs &fields, const std::vector<RecordPtr> &delta, int maxErrors) = 0;

    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    bool allowCommandText() const { return m_allowCommandText; }
    void setAllowCommandText(bool allow) { m_allowCommandText = allow; }

private:
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    bool m_allowCommandText = false;
};

// The values a changed record had when it was fetched.
inline const std::vector<Value> &originalValues(const Record &record)
{
    return record.original.empty() ? record.values : record.original;
}

} // namespace platform::data
