#pragma once

#include <QObject>
#include <QString>

// Symmetric cipher of short texts in the forms the accounting database stores user codes and rights in. One text
// is kept in three forms: the plain `Text`, the enciphered `CriptoBin` (one code unit per character) and
// `CriptoHex` (`CriptoBin` as two hexadecimal digits per unit). Setting one form derives the other two with the
// current `Key`.
class TAkCriptografa : public QObject
{
public:
    // Starts with the installation's key (core::cipherKey()).
    explicit TAkCriptografa(QObject *AOwner = nullptr);

    QString Key() const { return m_key; }
    QString Text() const { return m_text; }
    QString CriptoBin() const { return m_criptoBin; }
    QString CriptoHex() const { return m_criptoHex; }

    // A different key empties the three text forms.
    void setKey(const QString &value);
    // Each stores the new value and derives the other two forms. With an empty key and a non-empty text they throw
    // std::domain_error ("Division by zero"); the new value stays and the derived forms keep their old values.
    void setText(const QString &value);
    void setCriptoBin(const QString &value);
    void setCriptoHex(const QString &value);

    // Conversions with the current key; the properties stay as they are.
    QString TextToCriptoBin(const QString &SText) const;
    QString CriptoBinToText(const QString &SText) const;
    QString TextToCriptoHex(const QString &SText) const;
    QString CriptoHexToText(const QString &SText) const;

    // Salted, chained form: a random start byte, then each character added to the previous output (modulo 255) and
    // XORed with the key. Empty for a blank text or key. Cripto128ToText throws std::invalid_argument for a value
    // of two characters or fewer or with a pair that is not hexadecimal.
    QString TextToCripto128(const QString &SText) const;
    QString Cripto128ToText(const QString &SText) const;

private:
    // XOR of the low byte of each unit with the key's mask of its position (1-based).
    QString applyMask(const QString &units) const;

    QString m_key;
    QString m_text;
    QString m_criptoBin;
    QString m_criptoHex;
};
