#include "tform.h"

#include "core/app/googleanalytics.h"

#include <QMetaProperty>
#include <QShowEvent>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Intercept {
namespace {

// The first owned component with one of the names, trying the names in order; nullptr when none exists.
QObject *componenteVinculo(const QObject &form)
{
    const QList<QObject *> componentes = form.findChildren<QObject *>();
    for (const QString &nome : TForm::NomesEditVinculo()) {
        for (QObject *componente : componentes) {
            if (componente->objectName().compare(nome, Qt::CaseInsensitive) == 0)
                return componente;
        }
    }
    return nullptr;
}

void limitaTamanho(QObject &componente, int tamanho)
{
    const QMetaObject *meta = componente.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty propriedade = meta->property(i);
        if (QLatin1StringView(propriedade.name()).compare(QLatin1StringView("MaxLength"), Qt::CaseInsensitive) == 0) {
            if (propriedade.isWritable())
                propriedade.write(&componente, tamanho);
            return;
        }
    }
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

QString TForm::className() const
{
    const char *mangled = typeid(*this).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString nome = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    return nome.section(QStringLiteral("::"), -1);
}

const QStringList &TForm::ClassesSemPaginaVista()
{
    // Only the forms of this system; names of forms of the installation's companion programs would have no effect.
    static const QStringList classes { QStringLiteral("TfrmAguardeVista"), QStringLiteral("TFrmFundo"),
        QStringLiteral("TFrmFundo2"), QStringLiteral("TFrmFundo3"), QStringLiteral("TFrmFundo4"),
        QStringLiteral("TFrmFundo5"), QStringLiteral("TFrmAguarde"), QStringLiteral("TFrmPesquisaEmpresa") };
    return classes;
}

const QStringList &TForm::NomesEditVinculo()
{
    static const QStringList nomes { QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"), QStringLiteral("EDVINCOD"),
        QStringLiteral("EDVINCODIGO"), QStringLiteral("EDTVINCODIGO") };
    return nomes;
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window the system shows again (restored from minimized) is not a new show of the form.
    if (event->spontaneous())
        return;
    FormShow();
    DoShow();
}

void TForm::DoShow()
{
    const QString nome = className();
    if (!ClassesSemPaginaVista().contains(nome) && core::analyticsAtivo())
        core::RetornaGoogleAnalytics()->PageView(nome, nome);

    if (QObject *componente = componenteVinculo(*this))
        limitaTamanho(*componente, TamanhoCodigoVinculo);
}

} // namespace Intercept
