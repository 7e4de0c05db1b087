#pragma once

#include "reports/infra/anexos.h"

#include "core/gui/mainwindow/registrotelas.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace controls {
class RadioGroup;
class TAkDateEdit;
} // namespace controls
namespace core {
class Tdm;
class TDmPermissao;
} // namespace core

// Pieces of the annex launchers' screens.
namespace reports::infra {

// Registers a model's screen under `screen` when the launcher's index names it there; any other is refused with a
// warning, so that a launcher opens only the screens its index describes.
void registerIndexedScreen(const QList<LauncherEntry> &index, const QString &screen, core::FabricaTela factory);
// A model's form, registered under its class's name.
template <typename Form> void registerIndexedForm(const QList<LauncherEntry> &index, core::FabricaTela factory)
{
    registerIndexedScreen(
        index, QString::fromLatin1(Form::staticMetaObject.className()).section(QStringLiteral("::"), -1), factory);
}
template <typename Form> void registerIndexedForm(const QList<LauncherEntry> &index)
{
    registerIndexedForm<Form>(index, []() -> std::unique_ptr<QWidget> { return std::make_unique<Form>(); });
}

// A model list of a launcher's tab page, filling the page: columns "MODELO" (405 pixels) and the description,
// whole-row single selection, read only, hand cursor over the rows.
QTreeWidget *createAnnexList(
    const QString &nome, QWidget *pagina, const QString &colunaDescricao = QStringLiteral("DESCRIÇÃO"));
// The row's background: pale green for even positions, white for the others.
void pintaLinhaAnexo(QTreeWidgetItem *item, int posicao);
// The signature definition screen for the entity, owned by the launcher, shown modally.
void abreDefinicaoAssinatura(QWidget *dono, int CodEmp);
// The entity choice of a launcher: the entity list and the "Assinaturas" button (named nomeBotao).
QGroupBox *criaCaixaEntidade(
    QWidget *dono, QComboBox *&CboEnt, QPushButton *&botaoAssinaturas, const QString &nomeBotao);
// The signature choice of a launcher: the deliberation's fixed block or the dynamic signatures (preselected).
controls::RadioGroup *criaEscolhaAssinaturas(QWidget *dono, const QString &deliberacao);
// Choosing the fixed signature block reminds where its signatures are registered.
void avisaAssinaturasFixas(const controls::RadioGroup &RgAssinaturas);

// What the annex launchers of the deliberations share: the reference period, the entity and the signature choice
// above the tabs of model lists. The first show reads the exercise and the user's rights; a click on a watched list
// leaves no row selected below the rows or on a disabled row, then tells the launcher; an action checks the period
// and the entity's signatures first.
class AnnexLauncher : public QWidget
{
    Q_OBJECT

public:
    ~AnnexLauncher() override;

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QComboBox *CboEnt = nullptr;
    controls::RadioGroup *RgAssinaturas = nullptr;
    QTabWidget *PcPrincipal = nullptr;
    std::unique_ptr<core::TDmPermissao> DmPermissao;

    virtual void FormShow() = 0;
    virtual void CboEntChange() = 0;
    void RgAssinaturasClick();

    // The signature regions the entity's signatures print.
    struct SignatureRegions
    {
        bool left = false;
        bool centre = false;
        bool right = false;
    };

protected:
    // The signature button is named signatureButtonName; deliberation is the fixed block's ("277", "285").
    AnnexLauncher(core::Tdm &dm, const QString &deliberation, const QString &signatureButtonName, QWidget *parent);

    QGroupBox *referenceBox() const { return m_referencia; }
    QHBoxLayout *topRow() const { return m_topo; }
    QVBoxLayout *mainLayout() const { return m_principal; }
    QPushButton *signatureButton() const { return m_botaoAssinaturas; }

    // A list whose clicks the launcher hears (listClicked, once the click is over; a double-click is one click,
    // then listDoubleClicked when it is over), and Enter on it (listEntered, which says whether it acted on the key).
    void watchList(QTreeWidget *list);
    virtual void listClicked(QTreeWidget *list) = 0;
    virtual void listDoubleClicked(QTreeWidget *list) { Q_UNUSED(list); }
    virtual bool listEntered(QTreeWidget *list)
    {
        Q_UNUSED(list);
        return false;
    }

    // The first show's reading: the exercise of the client record (MEXER) and the user's rights.
    QString readExercise();
    // The exercise's period in the dates and the entities the user may choose, the first one chosen.
    void showPeriodAndEntities(const QString &exercicio);
    // Both dates filled; otherwise the message and the focus on the missing one.
    bool periodFilled();
    // The entity's signatures checked for the kind of row; nullopt (the signature definition opened) when they are
    // not complete.
    std::optional<SignatureRegions> checkSignatures(int codEmp, int tipo);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

    core::Tdm &m_dm;

private:
    QVBoxLayout *m_principal = nullptr;
    QHBoxLayout *m_topo = nullptr;
    QGroupBox *m_referencia = nullptr;
    QPushButton *m_botaoAssinaturas = nullptr;
    QList<QTreeWidget *> m_listas;
    bool m_doubleClick = false; // the release that ends a double-click
};

} // namespace reports::infra
