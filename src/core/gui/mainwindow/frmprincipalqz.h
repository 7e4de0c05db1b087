#pragma once

#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"

#include "controls/focuscolor.h"
#include "core/permissions/dmpermissao.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcessEnvironment>
#include <QTimer>
#include <QToolBox>

#include <functional>
#include <memory>

namespace core {
class ApplicationContext;
class Tdm;
} // namespace core

// Where the main window takes what the launching system and the computer give it.
struct AmbientePrincipal
{
    // The session user handed over by the launching system.
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    // The registry key Software\MIRU8 of the current user.
    std::function<std::unique_ptr<QSettings>()> registro = core::abreRegistroMIRU8;
    // Folder of the companion programs (the program's own).
    QString pastaPrograma;

    static AmbientePrincipal doProcesso();
};

// The program's main window: header with the selected entity and exercise, the group bar of buttons that open
// every screen, the multi-document area and the status bar. Its creation takes over the session user and loads
// the user's rights; its first show adapts the buttons, shows entity and exercise, moves the court codes while
// none is set and closes the program against an outdated database or outdated companion programs.
class TFrmPrincipalQZ : public QMainWindow
{
    Q_OBJECT

public:
    // A handed-over user unknown to the database ends the program (ProgramTerminated).
    TFrmPrincipalQZ(core::Tdm &dm, AmbientePrincipal ambiente = AmbientePrincipal::doProcesso());
    ~TFrmPrincipalQZ() override;

    // The button of a caption (every button of the definition, hidden ones included); nullptr when none.
    QAbstractButton *botao(const QString &caption) const;
    QAbstractButton *btnsair() const { return m_btnsair; }
    QToolBox *RzMenu() const { return m_RzMenu; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QLabel *LBLENTIDADE() const { return m_LBLENTIDADE; }
    QLabel *LabANO2() const { return m_LabANO2; }
    // Status panes.
    QLabel *Exercicio() const { return m_Exercicio; }
    QLabel *Cliente() const { return m_Cliente; }
    QLabel *Versao() const { return m_Versao; }
    core::TDmPermissao &_DmPermissao() { return *m_dmPermissao; }
    controls::TAkFocusColor *focusColor() const { return m_focusColor; }

    // The show handler ended the program (a start-up check failed).
    bool encerradoNaAbertura() const { return m_encerradoNaAbertura; }

    // Button handlers.
    void abreBotao(const core::BotaoPrincipal &botao);
    void btnsairClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaJanela();
    QWidget *montaCabecalho();
    QWidget *montaPainelEsquerdo();
    void montaBarraDeStatus();
    void atualizaRelogio();

    void FormCreate();
    void FormShow();
    void ajustaBotoes();
    void iniciaVerificacoes();
    void fechaNaAbertura();

    void abreFilhaMDI(const QString &classe);
    void abreModal(const core::BotaoPrincipal &botao, const QString &classe);
    void executaCadastroDuplicado();

    core::Tdm &m_dm;
    AmbientePrincipal m_ambiente;
    std::unique_ptr<core::TDmPermissao> m_dmPermissao;
    controls::TAkFocusColor *m_focusColor = nullptr;

    QMdiArea *m_mdiArea = nullptr;
    QToolBox *m_RzMenu = nullptr;
    QAbstractButton *m_btnsair = nullptr;
    QLabel *m_LBLENTIDADE = nullptr;
    QLabel *m_LabANO1 = nullptr;
    QLabel *m_LabANO2 = nullptr;
    QLabel *m_rolagem = nullptr;
    QLabel *m_data = nullptr;
    QLabel *m_hora = nullptr;
    QLabel *m_Exercicio = nullptr;
    QLabel *m_Cliente = nullptr;
    QLabel *m_Versao = nullptr;
    QLabel *m_fornecedor = nullptr;
    QTimer m_relogio;
    QString m_textoRolagem;
    int m_passoRolagem = 0;
    QHash<QString, QAbstractButton *> m_botoes;
    QHash<QString, QWidget *> m_grupos;
    bool m_mostrada = false;
    bool m_encerradoNaAbertura = false;
};

namespace core {

// The start-up step that makes the main window from `ambiente`.
MainWindowFactory janelaPrincipal(AmbientePrincipal ambiente);

// The main window of a context; nullptr when it was not created.
TFrmPrincipalQZ *FrmPrincipalQZ(const ApplicationContext &context);
// The main window of the current context.
TFrmPrincipalQZ *FrmPrincipalQZ();

} // namespace core
