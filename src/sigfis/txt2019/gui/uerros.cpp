#include "uerros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sigfis::txt2019 {

TFrmErros::TFrmErros(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmErros"_s);
    setWindowTitle(u"Relação de Erros"_s);
    setFixedSize(760, 520);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(u"INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"_s);
    lblTitulo->setObjectName(u"lblTitulo"_s);
    lblTitulo->setStyleSheet(u"font: bold 11pt;"_s);
    layout->addWidget(lblTitulo);
    Memo = new QPlainTextEdit;
    Memo->setObjectName(u"Memo"_s);
    Memo->setFont(QFont(u"Courier New"_s, 9));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo, 1);
    auto *botoes = new QHBoxLayout;
    btnimprime = new QPushButton(u"Imprimir"_s);
    btnVerificar = new QPushButton(u"Verificar Novamente"_s);
    btnVoltar = new QPushButton(u"Voltar"_s);
    botoes->addStretch();
    for (QPushButton *botao : { btnimprime, btnVerificar, btnVoltar }) {
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    layout->addLayout(botoes);
    connect(btnimprime, &QPushButton::clicked, this, &TFrmErros::btnimprimeClick);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmErros::tituloImpressao() const
{
    return property("Tag").toInt() == 1 ? u"INCONSISTENCIAS - S I G F I S"_s : u"SEQUENCIA DE IMPORTAÇÃO"_s;
}

QString TFrmErros::subtituloImpressao() const
{
    return property("Tag").toInt() == 1 ? u"PRINCIPAIS CORREÇÕES À SEREM FEITAS"_s : u"LISTA PARA IMPORTAÇÃO SIGFIS"_s;
}

// The memo's text under the titles, in Courier New 9, with "F I M" at the end.
void TFrmErros::btnimprimeClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog previa(&impressora, this);
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *destino) {
        QTextDocument documento;
        documento.setDefaultFont(QFont(u"Courier New"_s, 9));
        const QString linha = QString(98, u'=');
        documento.setPlainText(tituloImpressao() + u'\n' + subtituloImpressao() + u'\n' + linha + u'\n'
            + Memo->toPlainText() + u'\n' + linha + u"\n\nF I M"_s);
        documento.print(destino);
    });
    previa.exec();
}

} // namespace sigfis::txt2019
