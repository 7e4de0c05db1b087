/*
 * Keeps one process-wide table from class name to factory, through which screens are registered,
 * queried and created. Each creation calls the factory again, and the caller owns the result.
 */
#include "registrotelas.h"

#include <QHash>

namespace core {

namespace {

QHash<QString, FabricaTela> &registro()
{
    // Built on first use, so registration works even during static initialization.
    static QHash<QString, FabricaTela> telas;
    return telas;
}

} // namespace

void registraTela(const QString &classe, FabricaTela fabrica)
{
    // Registering a class again replaces its earlier factory.
    registro().insert(classe, std::move(fabrica));
}

void limpaRegistroTelas()
{
    registro().clear();
}

bool telaRegistrada(const QString &classe)
{
    return registro().contains(classe);
}

QStringList telasRegistradas()
{
    QStringList classes = registro().keys();
    classes.sort();
    return classes;
}

std::unique_ptr<QWidget> criaTela(const QString &classe)
{
    const auto found = registro().constFind(classe);
    return found == registro().cend() ? nullptr : (*found)();
}

} // namespace core
