/*
 * Puts the 2024 generator behind the shared XML generator screen and registers that screen by
 * name. The constructor hands its base a factory that builds the generator for the screen's view.
 */
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"

#include "sigfis/xml2024/udmgeraxml2024.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

using namespace Qt::StringLiterals;

namespace sigfis::xml2024 {

TfrmGeraArquivoXML2024::TfrmGeraArquivoXML2024(core::Tdm &dm, core::TDmFD &dmFD, QWidget *parent)
    : TelaGeradorXml(
        dm, [&dm, &dmFD](IGeraArquivoXmlView &view) { return std::make_unique<TDmGeraXML_2024>(view, dm, dmFD); },
        { u"TfrmGeraArquivoXML2024"_s, QString(), true, true, { 2, 1, 3, 0 } }, parent)
{
}

QString TfrmGeraArquivoXML2024::DEVOLVE_FONTE(const QString &Campo)
{
    // The constructor's factory builds a TDmGeraXML_2024, which is what makes this unchecked
    // downcast valid.
    return static_cast<TDmGeraXML_2024 &>(DMGeraXML()).DEVOLVE_FONTE(Campo);
}

void registerScreensXml2024()
{
    core::registraTela(u"TfrmGeraArquivoXML2024"_s, []() -> std::unique_ptr<QWidget> {
        if (!core::dm() || !core::DmFD())
            return nullptr;
        return std::make_unique<TfrmGeraArquivoXML2024>(*core::dm(), *core::DmFD());
    });
}

} // namespace sigfis::xml2024
