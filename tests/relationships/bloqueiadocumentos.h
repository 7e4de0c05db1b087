#pragma once

#include "exercisedatabase.h"

// Makes the database refuse every update of a stored document from now on.
inline void bloqueiaDocumentos(const ExerciseInstallation &installation)
{
    installation.load(QStringLiteral(
        "CREATE EXCEPTION E_BLOQUEADO 'documento bloqueado';\n"
        "GRANT USAGE ON EXCEPTION E_BLOQUEADO TO PUBLIC;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER XMLFORFILES_BU FOR XMLFORFILES BEFORE UPDATE AS BEGIN EXCEPTION E_BLOQUEADO; END^\n"
        "SET TERM ; ^\n"));
}
