#pragma once

#include "platform/data/clientdataset.h"

#include <QString>

#include <functional>

// The program's client dataset. Its datasets sit on providers over queries of the multi-database layout, where
// every table has the key column PK_<table> and the database-number column DB: the class fills the DB parameter
// before each open, gives new records the session's database number and a temporary negative key unique in the
// dataset, marks both fields as the key for the provider's updates and, in design mode, reports required fields
// left empty when a record is posted.
namespace Intercept::Tclientdataset {

class TClientDataSet : public platform::data::ClientDataSet
{
public:
    explicit TClientDataSet(QString name = {});

    // The session's database number (Tdm.CadCli.DB); -1, the single-database layout, until the session context
    // is wired in.
    static std::function<int()> sessionDatabaseNumber;
    // Design mode: the second command-line argument "design", when the installation allows maintenance mode.
    static std::function<bool()> designMode;

    // Name of the key field and of the database-number field; empty until found.
    QString FPK;
    QString FDB;

    // Marks the named field as the row's key (in update, in where, in key).
    void MarcaCampoChave(const QString &Nome);
    // Finds and marks the key field: the first definition named PK_... other than PK_AD_REQ and PK_ORIGEM.
    QString LocalizaCampoPK();
    // Finds and marks the database-number field DB, once.
    QString LocalizaCampoDB();
    // Gives the key of the record being inserted a negative value that no other row of the dataset has.
    void GeraChaveTemporaria();
    // Design mode: reports the required fields still empty.
    void VerificaCamposRequeridos();

protected:
    void doBeforeOpen() override;
    void doFieldsCreated() override;
    void doAfterOpen() override;
    void doNewRecord() override;
    void doBeforePost() override;
};

} // namespace Intercept::Tclientdataset
