/*
 * Installs Qt's translations and reads the texts Qt itself supplies: message box buttons, the
 * context menu of a line edit and the type name of a folder. The widgets are built after the
 * installation because they take their texts when created.
 */
#include "platform/ui/translations.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

TEST(QtTranslations, StandardButtonsAndContextMenusSpeakBrazilianPortuguese)
{
    QTranslator *translator = platform::ui::installQtTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's translations are not installed";

    QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Continuar?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDetailedText(QStringLiteral("detalhe"));
    // The "&" marks the shortcut letter and its place depends on the translation, so it is removed
    // before comparing.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));

    QLineEdit edit(QStringLiteral("texto"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    // A menu text may carry its key after a tab, as in "Copiar\tCtrl+C", and only the part before
    // it is compared.
    for (const QAction *action : menu->actions())
        actions << action->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(actions.contains(QStringLiteral("Copiar"))) << actions.join(u'|').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("Colar"))) << actions.join(u'|').toStdString();

    // The file dialog's type of a folder, which Qt's own translations lack.
    const QTemporaryDir pasta;
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(pasta.path())), QStringLiteral("Pasta"));

    // Taken out again so that later tests in the same process find Qt's own texts.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
