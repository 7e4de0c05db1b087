/*
 * Lets the user edit, for one entity, who signs the left, centre and right of the report models.
 * Showing the dialog normalizes the entity key, opens the signature data set and copies the stored
 * record into the widgets. Choosing a role overwrites that position from the entity's role data,
 * or puts the stored values back when the role has none. Confirming gathers the three positions
 * into one definition and stores it under the same key. The opener has to set VarCodEMP before the
 * dialog is shown, because reading, role lookup and saving all depend on it.
 */
#include "udefineassina.h"

#include "reports/infra/definicaoassinatura.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/helpers/general.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace reports::infra {

namespace {

// Position codes in the same order as the widget arrays and the stored definition: index 0 is
// left, 1 centre, 2 right. They also end several object names, so reordering them would change
// both the lookup and those names.
const std::array<QString, 3> posicoes { QStringLiteral("ESQ"), QStringLiteral("CEN"), QStringLiteral("DIR") };

// Turns typed text into capitals. textEdited fires for user input and not for setText, so the
// inner setText does not call the handler again, and values loaded from the file or a role keep
// their case.
QLineEdit *edicaoMaiuscula(QWidget *parent)
{
    auto *edicao = new QLineEdit(parent);
    QObject::connect(edicao, &QLineEdit::textEdited, edicao, [edicao](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        // setText moves the cursor to the end, so the position is put back. Typing "a" into "JOO"
        // after the second letter gives "JOaO" with the cursor at 3; it becomes "JOAO" and the
        // cursor stays at 3.
        const int cursor = edicao->cursorPosition();
        edicao->setText(maiusculo);
        edicao->setCursorPosition(cursor);
    });
    return edicao;
}

} // namespace

TFDefineAssina::TFDefineAssina(core::Tdm &dm, TdmAssinatura_KAVOQZ &assinaturas, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_assinaturas(assinaturas)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto *principal = new QVBoxLayout(this);
    LabEMP = new QLabel(QStringLiteral("Empresa: 0 - Consolidado"), this);
    LabEMP->setObjectName(QStringLiteral("LabEMP"));
    QFont fonte = LabEMP->font();
    fonte.setBold(true);
    LabEMP->setFont(fonte);
    principal->addWidget(LabEMP);

    auto *paineis = new QHBoxLayout;
    const QStringList titulos { QStringLiteral("Assinatura da Esquerda"), QStringLiteral("Assinatura do Centro"),
        QStringLiteral("Assinatura da Direita") };
    const QString dica = dicaPapeisAssinatura();
    for (int i = 0; i < 3; ++i) {
        auto *painel = new QGroupBox(titulos.at(i), this);
        auto *formulario = new QFormLayout(painel);
        Check[i] = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), painel);
        Check[i]->setObjectName(QStringLiteral("Check") + posicoes[i]);
        Check[i]->setChecked(true);
        formulario->addRow(Check[i]);
        ComboTipo[i] = new QComboBox(painel);
        ComboTipo[i]->setObjectName(QStringLiteral("ComboTipo") + posicoes[i]);
        // The position of a role in this list is what gets saved as TIPO, so inserting or
        // reordering roles changes the meaning of records already stored.
        ComboTipo[i]->addItems(papeisAssinatura());
        ComboTipo[i]->setMaxVisibleItems(15);
        ComboTipo[i]->setToolTip(dica);
        formulario->addRow(QStringLiteral("Redefinir para:"), ComboTipo[i]);
        EdtNome[i] = edicaoMaiuscula(painel);
        EdtCargo[i] = edicaoMaiuscula(painel);
        EdtCpf[i] = edicaoMaiuscula(painel);
        EdMatricula[i] = edicaoMaiuscula(painel);
        // The registration number fields end in mixed case ("EdMatriculaEsq") while the others use
        // the upper-case code ("EdtNomeESQ"); code that finds widgets by object name must keep the
        // difference.
        const QString sufixo = i == 0 ? QStringLiteral("Esq") : i == 1 ? QStringLiteral("Cen") : QStringLiteral("Dir");
        EdtNome[i]->setObjectName(QStringLiteral("EdtNome") + posicoes[i]);
        EdtCargo[i]->setObjectName(QStringLiteral("EdtCargo") + posicoes[i]);
        EdtCpf[i]->setObjectName(QStringLiteral("EdtCpf") + posicoes[i]);
        EdMatricula[i]->setObjectName(QStringLiteral("EdMatricula") + sufixo);
        formulario->addRow(QStringLiteral("Nome:"), EdtNome[i]);
        formulario->addRow(QStringLiteral("Cargo:"), EdtCargo[i]);
        formulario->addRow(QStringLiteral("CPF:"), EdtCpf[i]);
        formulario->addRow(QStringLiteral("Matrícula:"), EdMatricula[i]);
        // A choice made by the user (not a list filled from the file) fills the position from its source.
        connect(ComboTipo[i], &QComboBox::activated, this,
            [this, i](int) { BuscaDadosResponsavel(posicoes[i], ComboTipo[i]->currentText()); });
        paineis->addWidget(painel);
    }
    principal->addLayout(paineis);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    RzBitBtn3 = new QPushButton(QStringLiteral("Fechar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(RzBitBtn3);
    principal->addLayout(botoes);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFDefineAssina::BtnConfirmaClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 300);
}

// Both data sets belong to modules passed in by reference, so the dialog closes them but does not
// destroy them; the modules must outlive it.
TFDefineAssina::~TFDefineAssina()
{
    m_dm.CdsAux.close();
    m_assinaturas.CdsAssinatura.close();
}

// A spontaneous show event comes from the window system, for example on restoring a minimized
// window. Reloading then would throw away edits not yet confirmed.
void TFDefineAssina::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The key is normalized first because the label, the read and the later save all use VarCodEMP.
// The data set is opened before the fields are filled from it.
void TFDefineAssina::FormShow()
{
    VarCodEMP = TdmAssinatura_KAVOQZ::chaveEntidade(VarCodEMP);
    LabEMP->setText(rotuloEntidadeAssinatura(m_dm, VarCodEMP));
    m_assinaturas.AbreParaDefinicao();
    PreencheAssinatura(QString());
}

// Leaves the role list alone, so that the caller decides whether the stored role should replace
// the current choice.
void TFDefineAssina::preencheDadosPosicao(int i, const PosicaoAssinatura &p)
{
    Check[i]->setChecked(p.FAZ);
    EdtNome[i]->setText(p.NOME);
    EdtCargo[i]->setText(p.CARGO);
    EdtCpf[i]->setText(p.CPF);
    EdMatricula[i]->setText(p.MATRICULA);
}

void TFDefineAssina::PreencheAssinatura(const QString &posicao)
{
    const std::optional<DefinicaoAssinatura> definicao = m_assinaturas.LeDefinicao(VarCodEMP);
    for (int i = 0; i < 3; ++i) {
        if (!posicao.isEmpty() && posicao != posicoes[i])
            continue;
        // Without a stored record the position starts with empty texts and the signature marked to
        // print.
        PosicaoAssinatura p;
        p.FAZ = true;
        if (definicao)
            p = (*definicao)[i];
        preencheDadosPosicao(i, p);
        // The lists follow the file only when the whole record is shown.
        if (posicao.isEmpty())
            ComboTipo[i]->setCurrentIndex(definicao && p.TIPO >= 0 && p.TIPO < ComboTipo[i]->count() ? p.TIPO : 0);
    }
}

void TFDefineAssina::BuscaDadosResponsavel(const QString &posicao, const QString &papel)
{
    // std::find returns the end for an unknown code, which gives index 3, so an empty or unknown
    // position leaves the screen untouched.
    const int i = int(std::find(posicoes.begin(), posicoes.end(), posicao) - posicoes.begin());
    if (i >= 3)
        return;
    const std::optional<DadosPapel> dados = dadosPapelAssinatura(m_dm, VarCodEMP, papel);
    // A role without data of its own brings back the stored texts and print mark of this position;
    // the chosen role stays selected in the list.
    if (!dados) {
        PreencheAssinatura(posicao);
        return;
    }
    // The registration number is not part of the role data copied here, so the field keeps what it
    // had.
    EdtNome[i]->setText(dados->NOME);
    EdtCargo[i]->setText(dados->CARGO);
    EdtCpf[i]->setText(dados->CPF);
}

// Saves the three positions together, including those not marked to print, so their texts are kept
// for later. The dialog stays open afterwards, and the success message is reached once
// GravaDefinicao has returned.
void TFDefineAssina::BtnConfirmaClick()
{
    DefinicaoAssinatura definicao;
    for (int i = 0; i < 3; ++i) {
        PosicaoAssinatura &p = definicao[i];
        p.FAZ = Check[i]->isChecked();
        p.NOME = EdtNome[i]->text();
        p.CARGO = EdtCargo[i]->text();
        p.CPF = EdtCpf[i]->text();
        p.MATRICULA = EdMatricula[i]->text();
        p.TIPO = ComboTipo[i]->currentIndex();
    }
    m_assinaturas.GravaDefinicao(VarCodEMP, definicao);
    platform::ui::Dialogs::current().information(QString(), QStringLiteral("Salvo com Sucesso!"));
}

void registerScreensSignature()
{
    // The factory yields null while the main data module does not exist, since the dialog holds a
    // reference to it. The entity is not known here; the opener fills it in on the created screen.
    core::registraTela(QStringLiteral("TFDefineAssina"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFDefineAssina>(*core::dm(), dmAssinatura_KAVOQZ());
    });
}

} // namespace reports::infra
