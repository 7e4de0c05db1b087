#pragma once

#include "sigfis/xml2024/udmgeraxml2024.h"

#include "core/app/applicationcontext.h"

#include <memory>

// A fixture of the shared run (GeradorTeste or one built on it) whose generator is the 2024 layout's.
template <class Base> class Gerador2024 : public Base
{
protected:
    std::unique_ptr<sigfis::xml::GeradorXml> criaGerador() override
    {
        return std::make_unique<sigfis::xml2024::TDmGeraXML_2024>(this->view, *core::dm(), *core::DmFD());
    }
};
