#include "ulistagensmsc.h"

#include "controls/dbgridconsulta.h"
#include "core/data/basedados.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace relationships {

QString mascaraQt(const QString &mascara)
{
    if (mascara.isEmpty())
        return {};
    // Blanks shown as spaces, so that the displayed text keeps the positions left empty.
    return QString(mascara).replace(u'9', u'0') + QStringLiteral("; ");
}

TfListagensMSC::TfListagensMSC(core::Tdm &central, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_lista(central)
{
    setObjectName(QStringLiteral("fListagensMSC"));
    core::Tdm::CaptionForm(this);
    auto *layout = new QVBoxLayout(this);
    pNome = new QLabel(QStringLiteral("..."), this);
    pNome->setAlignment(Qt::AlignCenter);
    pNome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; padding: 6px;"));
    layout->addWidget(pNome);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), this));
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    busca->addWidget(edCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    busca->addWidget(edPesquisa, 1);
    BitPesquisar = new QPushButton(QStringLiteral("Pesquisa"), this);
    BitPesquisar->setAutoDefault(false);
    busca->addWidget(BitPesquisar);
    layout->addLayout(busca);

    DBGrid1 = new controls::TMIRUDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("..."), this));
    rodape->addStretch();
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    for (QPushButton *botao : { BtnOK, BtnVoltar }) {
        botao->setAutoDefault(false);
        rodape->addWidget(botao);
    }
    layout->addLayout(rodape);
    resize(760, 520);

    connect(BitPesquisar, &QPushButton::clicked, this, &TfListagensMSC::pesquisa);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this); // Enter on the grid confirms, as a double click does
    connect(edPesquisa, &QLineEdit::textEdited, this,
        [this](const QString &texto) { edPesquisa->setText(texto.toUpper()); });
    for (QLineEdit *edicao : { edCodigo, edPesquisa })
        edicao->installEventFilter(this);
}

TfListagensMSC::~TfListagensMSC()
{
    DBGrid1->setDataSource(nullptr);
}

void TfListagensMSC::mostraListagem()
{
    edCodigo->setInputMask(mascaraQt(m_lista.mascaraCodigo));
    edCodigo->clear();
    edPesquisa->clear();
    DBGrid1->setDataSource(nullptr);
    DBGrid1->setDataSource(&m_lista.cdsDados);
    ajustaGrade();
}

void TfListagensMSC::ajustaGrade()
{
    if (!m_lista.cdsDados.active())
        return;
    const std::pair<const char *, const char *> titulos[] { { "CODIGO", "Código" }, { "DESCRICAO", "Descrição" } };
    for (const auto &[campo, titulo] : titulos) {
        if (platform::data::Field *field = m_lista.cdsDados.findField(QString::fromLatin1(campo)))
            field->setDisplayLabel(QString::fromUtf8(titulo));
    }
    DBGrid1->setDataSource(nullptr);
    DBGrid1->setDataSource(&m_lista.cdsDados);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TfListagensMSC::setCodigo(const QString &codigo)
{
    edCodigo->setText(codigo);
}

void TfListagensMSC::pesquisa()
{
    m_lista.codigo = edCodigo->displayText();
    m_lista.descricao = edPesquisa->text();
    m_lista.Pesquisa();
}

void TfListagensMSC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    core::Tdm::CaptionForm(this);
    edCodigo->setFocus();
    const QString codigo = edCodigo->displayText().trimmed();
    if (!codigo.isEmpty()) {
        m_lista.PesquisaRegressiva(codigo);
        edCodigo->setText(m_lista.codigo);
    }
}

bool TfListagensMSC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && DBGrid1->currentIndex().isValid()) {
            accept();
            return true;
        }
    }
    auto *edicao = qobject_cast<QLineEdit *>(watched);
    if (edicao && event->type() == QEvent::FocusOut) {
        const QString texto = edicao->displayText();
        const bool busca = edicao == edCodigo
            ? std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); })
            : !texto.trimmed().isEmpty();
        if (busca)
            pesquisa();
    } else if (edicao && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace relationships
