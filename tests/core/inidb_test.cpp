/*
 * Checks the INI-style settings kept in the table TAB_INIDB by writing and reading them through
 * one TdmINI. A setting is found by file, section and key, and the user's value and the general
 * value under the same three names do not affect each other. The steps build on values written
 * earlier in the test, so their order matters.
 */
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/inidb.h"

#include <gtest/gtest.h>

TEST(TdmINI, SettingsPerUserAndGeneral)
{
    ExerciseInstallation installation;
    Intercept::FireDAC::TFDConnection conexao;
    core::aplicaParametrosConexao(conexao, testsupport::testConnectionParams(installation.exerciseDatabase()).database);
    core::TdmINI ini;
    ini.setConexao(&conexao);

    const QString arquivo = QStringLiteral("Daridor.ini");
    const QString secao = QStringLiteral("FrmPesqDestino");
    EXPECT_EQ(ini.GET_INI(arquivo, secao, QStringLiteral("OPC")), QString());
    EXPECT_TRUE(ini.SET_INI(arquivo, secao, QStringLiteral("OPC"), QStringLiteral("1")));
    EXPECT_TRUE(ini.SET_INI(arquivo, secao, QStringLiteral("OPC"), QStringLiteral("2")));
    EXPECT_EQ(ini.GET_INI(arquivo, secao, QStringLiteral("OPC")), QStringLiteral("2"));
    // Two writes under the same names leave one row: the second value replaced the first instead
    // of being added beside it.
    EXPECT_EQ(installation.ownerConnection()->select(QStringLiteral("SELECT CODIGO_USER FROM TAB_INIDB")).size(), 1u);

    // The general value is another setting, and so are names in another case.
    EXPECT_EQ(ini.GET_INI_GERAL(arquivo, secao, QStringLiteral("OPC")), QString());
    EXPECT_TRUE(ini.SET_INI_GERAL(arquivo, secao, QStringLiteral("OPC"), QStringLiteral("G")));
    EXPECT_EQ(ini.GET_INI_GERAL(arquivo, secao, QStringLiteral("OPC")), QStringLiteral("G"));
    EXPECT_EQ(ini.GET_INI(arquivo, secao, QStringLiteral("OPC")), QStringLiteral("2"));
    EXPECT_EQ(ini.GET_INI(arquivo, secao, QStringLiteral("opc")), QString());

    const QString comAspas = QStringLiteral("Seção d'Água");
    EXPECT_TRUE(ini.SET_INI(arquivo, comAspas, QStringLiteral("K"), QStringLiteral("v'1")));
    EXPECT_EQ(ini.GET_INI(arquivo, comAspas, QStringLiteral("K")), QStringLiteral("v'1"));

    // Errors are swallowed.
    EXPECT_FALSE(ini.SET_INI(QString(5000, u'x'), secao, QStringLiteral("K"), QStringLiteral("v")));
    // The read gives empty text, just as for a setting never written, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(ini.GET_INI(QString(5000, u'x'), secao, QStringLiteral("K")), QString());
}
