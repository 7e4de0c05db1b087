#pragma once

#include <QDate>
#include <QString>

// Field writers of the court's submission files: fixed-width fields, signed zero-filled numbers, ddmmyyyy dates,
// texts cleaned of the characters the files do not accept, month names, tax-number test.
namespace core {

// The first Tamanho characters of Texto, filled with blanks on the right (AlinhaEsquerda) or on the left
// (AlinhaDireita) to exactly Tamanho characters.
QString AlinhaEsquerda(int Tamanho, const QString &Texto);
QString AlinhaDireita(int Tamanho, const QString &Texto);
QString AlinhaNumeroDireita(const QString &Texto, int Tamanho);
// Texto filled with blanks on the right up to Tamanho; a longer Texto is returned whole.
QString CompletaBrancosDireita(const QString &Texto, int Tamanho);
// The first Tamanho characters of Texto, filled with "0" on the left up to Tamanho.
QString CompletaZerosEsquerda(const QString &Texto, int Tamanho);
// "-9.876,50" with width 10 gives "-000987650": the digits zero-filled, a leading minus kept in front.
QString FormataNumeroSinal(const QString &Texto, int Tamanho);
QString RetiraNaoNumericos(const QString &Texto);
QString RemoveQuebras(const QString &Texto);
// Without quotes, backslash, slash, CR and dash, double blanks halved, accents removed, upper case, trimmed.
QString LimpaTexto(const QString &Texto);
// "ddmmyyyy"; empty for the zero date (30/12/1899) and a null date.
QString FormataData(const QDate &Data);
bool ValidaData(const QDate &Data);
// Throws std::invalid_argument for a month outside 1 to 12.
int RetornaUltimoDiaMes(int Mes, int Ano);
// "Janeiro" ... "Dezembro" for 1 to 12, empty for another number; throws std::invalid_argument for a text that is
// not a whole number.
QString RetornaNomeMes(const QString &Mes);
QString RetornaVersaoSistema();
// True for a valid individual (11 digits) or company (14 digits) tax number, formatted or not.
bool ValidaCPFCNPJ(const QString &Documento);

} // namespace core
