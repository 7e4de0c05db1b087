#pragma once

#include "platform/data/dataset.h"
#include "platform/ui/datasettablemodel.h"

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace relationships {

// The colours of one cell.
struct CorCelula
{
    QColor fundo;
    QColor texto = Qt::black;
};

// A grid over a dataset, each cell painted by the screen's rule (row, field, selected or focused).
class GradeRelacionamento : public QTableView
{
    Q_OBJECT

public:
    using Regra = std::function<CorCelula(int linha, const platform::data::Field &campo, bool selecionada)>;

    GradeRelacionamento(platform::data::Dataset &dataset, QWidget *parent = nullptr);

    platform::ui::DatasetTableModel *modelo() const { return m_modelo; }
    void setRegra(Regra regra) { m_regra = std::move(regra); }
    // The display text of a field at a row of the grid.
    QString texto(int linha, const QString &campo) const;
    // The grid column of a field; -1 when it is not shown.
    int coluna(const QString &campo) const;
    // Shows the columns of these fields only, in this order, as wide as their texts.
    void ordenaColunas(const QStringList &campos);
    // The field is typed through an input mask (kept with its literal characters).
    void setMascara(const QString &campo, const QString &mascara) { m_mascaras.insert(campo, mascara); }
    QString mascara(const platform::data::Field &campo) const { return m_mascaras.value(campo.fieldName()); }
    // The field's cell offers these options in an editable drop-down list (any typed text is kept too).
    void setOpcoes(const QString &campo, const QStringList &opcoes) { m_opcoes.insert(campo, opcoes); }
    QStringList opcoes(const platform::data::Field &campo) const { return m_opcoes.value(campo.fieldName()); }
    // Only these fields can be edited in the grid (the others are shown read-only); an empty list edits none.
    void setEditaveis(const QStringList &campos) { m_editaveis = campos; }
    bool editavel(const platform::data::Field &campo) const { return m_editaveis.contains(campo.fieldName()); }
    // The field's column title is drawn bold and underlined on white.
    void setTituloDestacado(const QString &campo) { m_tituloDestacado = campo; }
    bool tituloDestacado(const platform::data::Field &campo) const { return campo.fieldName() == m_tituloDestacado; }
    // These fields' texts are centred in their cells.
    void setCentradas(const QStringList &campos) { m_centradas = campos; }
    bool centrada(const platform::data::Field &campo) const { return m_centradas.contains(campo.fieldName()); }
    // Odd rows on the one colour, even rows on the other, selected cells on the third, black text.
    static Regra alternada(const QColor &impar, const QColor &par, const QColor &selecionada);

    CorCelula cor(const QModelIndex &indice, bool selecionada) const;

private:
    platform::ui::DatasetTableModel *m_modelo = nullptr;
    Regra m_regra;
    QHash<QString, QString> m_mascaras;
    QStringList m_editaveis;
    QStringList m_centradas;
    QString m_tituloDestacado;
    QHash<QString, QStringList> m_opcoes;
};

// Shows the data module's text after a save, trimmed: an information box when it speaks of success, else an error
// box; nothing for an empty text.
void mostraResultado(const QString &mensagem, const QString &detalhe = {});

// The bold title panel at the top of the relationship screens.
QLabel *painelTitulo(const QString &texto, QWidget *parent);

// Shows only the fields given, with their titles.
void mostraColunas(platform::data::Dataset &dataset, const QList<std::pair<const char *, QString>> &colunas);

// The exchange file of a relationship: the save dialog ("Salvando Arquivo XML", extension .xml added) and the open
// dialog (proposing "plano.xml"); empty when none is chosen.
QString arquivoExportacao(QWidget *parent);
QString arquivoImportacao(QWidget *parent);

// The buttons at the bottom right.
QHBoxLayout *barraBotoes(const QList<QPushButton *> &botoes);

// The court-account and sequence pickers' search box: its two-line hint, and Down and Up moving the focus to the
// next and the previous control.
void setUpCodeSearchBox(QLineEdit &box);

} // namespace relationships
