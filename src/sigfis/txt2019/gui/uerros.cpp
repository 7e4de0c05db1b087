/*
 * Shows a list of lines in a window and prints it with titles, page numbers and an end mark. The
 * caller fills lblTitulo and Memo and sets the "Tag" property, which selects the printed titles.
 * Printing goes from btnimprimeClick through a preview to imprime, which measures the page, lets
 * paginasImpressao divide the text and then draws each page. The division works on character and
 * line counts alone, so it does not depend on a printer.
 */
#include "uerros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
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
        // Keeps Enter from pressing one of these buttons by default.
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    layout->addLayout(botoes);
    connect(btnimprime, &QPushButton::clicked, this, &TFrmErros::btnimprimeClick);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// A form on which "Tag" was not set reads as 0 and takes the import-list title. The property must
// be set before printing, as the text is read while the page is drawn.
QString TFrmErros::tituloImpressao() const
{
    return property("Tag").toInt() == 1 ? u"INCONSISTENCIAS - S I G F I S"_s : u"SEQUENCIA DE IMPORTAÇÃO"_s;
}

QString TFrmErros::subtituloImpressao() const
{
    return property("Tag").toInt() == 1 ? u"PRINCIPAIS CORREÇÕES À SEREM FEITAS"_s : u"LISTA PARA IMPORTAÇÃO SIGFIS"_s;
}

void TFrmErros::btnimprimeClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog previa(&impressora, this);
    // The preview asks for painting again when its page settings change, so the pages are divided
    // anew for the device it passes.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *destino) { imprime(*destino); });
    previa.exec();
}

QList<TFrmErros::PaginaImpressao> TFrmErros::paginasImpressao(int colunas, int linhas) const
{
    // With a step of zero the loops below would not advance, so both sizes are raised to at least
    // 1.
    colunas = qMax(1, colunas);
    linhas = qMax(1, linhas);
    QStringList texto;
    for (const QString &linha : Memo->toPlainText().split(u'\n')) {
        // The cutting loop adds nothing for an empty line, so it is added here to keep the blank
        // rows of the memo. A line of 25 characters with colunas 10 becomes pieces of 10, 10 and
        // 5.
        if (linha.isEmpty())
            texto << QString();
        for (qsizetype inicio = 0; inicio < linha.size(); inicio += colunas)
            texto << linha.mid(inicio, colunas);
    }
    QList<PaginaImpressao> paginas;
    // The second condition makes one page even without text, which the call to last() below relies
    // on.
    for (qsizetype inicio = 0; inicio < texto.size() || paginas.isEmpty(); inicio += linhas)
        paginas.append({ QString(), texto.mid(inicio, linhas) });
    // "F I M" on the last page, or on a page of its own when that one is full.
    if (paginas.last().linhas.size() < linhas)
        paginas.last().fim = true;
    else
        paginas.append({ QString(), {}, true });
    // Numbered only now, because the total must include a page added for "F I M". With 50 lines a
    // page, 100 lines fill two pages and the mark takes a third, giving "Pag. 01 de 03".
    for (qsizetype indice = 0; indice < paginas.size(); ++indice)
        paginas[indice].numero
            = u"Pag. %1 de %2"_s.arg(indice + 1, 2, 10, QLatin1Char('0')).arg(paginas.size(), 2, 10, QLatin1Char('0'));
    return paginas;
}

void TFrmErros::imprime(QPagedPaintDevice &destino) const
{
    // 6.35 mm margins.
    destino.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    // The painter starts after the margins are set, so that the area measured below already leaves
    // them out. Its origin is the corner of the printable area, hence the rectangle starting at 0,
    // 0.
    QPainter pintor(&destino);
    const QRect pagina = destino.pageLayout().paintRectPixels(destino.logicalDpiX());
    const QRect area(0, 0, pagina.width(), pagina.height());
    const QFont fonteTexto(u"Courier New"_s, 9);
    QFont fonteTitulo(u"Courier New"_s, 11);
    fonteTitulo.setBold(true);
    const QFontMetrics texto(fonteTexto, &destino);
    const QFontMetrics titulo(fonteTitulo, &destino);
    const int altura = texto.lineSpacing();
    const int espaco = altura / 2;
    // Must match the steps of y in the drawing loop. With a title line of 240, altura 200 and
    // espaco 100 it is 840, and y goes 240, 440, 690 at the dotted lines and 840 at the text.
    const int cabecalho = titulo.lineSpacing() + 2 * altura + 2 * espaco;
    const int rodape = 2 * espaco;

    // Two dotted lines, one pen width apart.
    const auto linhaDupla = [&](int y) {
        // The width follows the resolution, so the lines look alike on different devices: 8 pixels
        // at 1200 dpi, and at least 1 on a coarse one.
        QPen pena(Qt::black, qMax(1, destino.logicalDpiX() / 150), Qt::DotLine);
        pintor.setPen(pena);
        pintor.drawLine(area.left(), y, area.right(), y);
        pintor.drawLine(area.left(), y + espaco / 2, area.right(), y + espaco / 2);
    };

    // The width of one letter is enough to count the columns because the font has a fixed pitch.
    const int colunas = qMax(1, area.width() / qMax(1, texto.horizontalAdvance(u'M')));
    const int linhas = qMax(1, (area.height() - cabecalho - rodape) / altura);
    const QList<PaginaImpressao> paginas = paginasImpressao(colunas, linhas);
    for (qsizetype indice = 0; indice < paginas.size(); ++indice) {
        // The device already stands on its first page, so a new one is started only between pages;
        // otherwise the print would begin with a blank sheet.
        if (indice > 0)
            destino.newPage();
        const PaginaImpressao &p = paginas.at(indice);
        int y = 0;
        pintor.setPen(Qt::black);
        pintor.setFont(fonteTitulo);
        pintor.drawText(QRect(area.left(), y, area.width(), titulo.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop,
            tituloImpressao());
        y += titulo.lineSpacing();
        pintor.setFont(fonteTexto);
        pintor.drawText(
            QRect(area.left(), y, area.width(), altura), Qt::AlignHCenter | Qt::AlignTop, subtituloImpressao());
        y += altura;
        pintor.drawText(QRect(area.left(), y, area.width(), altura), Qt::AlignRight | Qt::AlignTop, p.numero);
        y += altura + espaco / 2;
        linhaDupla(y);
        y += espaco + espaco / 2;
        pintor.setPen(Qt::black);
        for (const QString &linha : p.linhas) {
            pintor.drawText(QRect(area.left(), y, area.width(), altura), Qt::AlignLeft | Qt::AlignTop, linha);
            y += altura;
        }
        // There is room for this line, since paginasImpressao sets fim only on a page with fewer
        // than linhas lines.
        if (p.fim)
            pintor.drawText(QRect(area.left(), y, area.width(), altura), Qt::AlignHCenter | Qt::AlignTop, u"F I M"_s);
        linhaDupla(area.bottom() - espaco);
    }
}

} // namespace sigfis::txt2019
