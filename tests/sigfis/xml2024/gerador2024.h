#pragma once

#include "sigfis/xml2024/udmgeraxml2024.h"

#include "core/app/applicationcontext.h"

#include <QDir>
#include <QMap>

#include <memory>

// A fixture of the shared run (GeradorTeste or one built on it) whose generator is the 2024 layout's.
template <class Base> class Gerador2024 : public Base
{
protected:
    std::unique_ptr<sigfis::xml2026::TDmGeraXML_2026> criaGerador() override
    {
        return std::make_unique<sigfis::xml2024::TDmGeraXML_2024>(this->view, *core::dm(), *core::DmFD());
    }

    // Files whose elements both layouts share: the period runs with the named files checked under this layout,
    // then again over the same rows under the later one (whose own tests hold the expected text). The texts by
    // file name, this layout's first; an empty text where a run wrote no file.
    QMap<QString, std::pair<QString, QString>> textosDosDoisLeiautes(const QString &periodo, const QStringList &nomes)
    {
        this->view.marcados.clear();
        for (const QString &nome : nomes)
            this->view.marcados << nome.toUpper();
        QMap<QString, std::pair<QString, QString>> textos;
        this->gera(periodo);
        for (const QString &nome : nomes)
            textos[nome].first = this->existe(nome) ? this->arquivo(nome) : QString();
        QDir(this->saida()).removeRecursively();
        this->gerador = std::make_unique<sigfis::xml2026::TDmGeraXML_2026>(this->view, *core::dm(), *core::DmFD());
        this->gera(periodo);
        for (const QString &nome : nomes)
            textos[nome].second = this->existe(nome) ? this->arquivo(nome) : QString();
        return textos;
    }
};
