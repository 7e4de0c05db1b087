#pragma once

#include "core/config/configuracao.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A program folder with a MIRU.INI of the test's own, installed as the host environment while alive.
class TestInstallation
{
public:
    // `miruIni` is written as is (Windows-1252 bytes); an empty text writes no file.
    explicit TestInstallation(const QByteArray &miruIni, const QString &programSubfolder = QStringLiteral("MIRU_8"),
        const QString &userConfigFolder = QString());

    QString root() const { return m_root.path(); }
    QString programFolder() const { return m_environment.programFolder; }
    void writeProgramFile(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_root;
    core::HostEnvironment m_environment;
    std::unique_ptr<core::ScopedHostEnvironment> m_scope;
};

void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
