#include "dataset.h"

#include <QRegularExpression>

#include <memory>
#include <vector>

// The filter language of client datasets:
//   or-expression   := and-expression { OR and-expression }
//   and-expression  := not-expression { AND not-expression }
//   not-expression  := NOT not-expression | comparison
//   comparison      := operand [ (= | <> | != | < | > | <= | >=) operand | [NOT] LIKE operand | IS [NOT] NULL ]
//   operand         := field | 'text' | "text" | number | TRUE | FALSE | NULL | function ( operand )
//                      | ( or-expression )
// Field names are case-insensitive and may be written [in brackets]; functions are UPPER, LOWER and TRIM. A text
// compared with a field of another type is read as that type ('0' against an integer field is the number 0).
// Comparisons with a null operand are false; LIKE is case-sensitive, with % for any run and _ for one character.

namespace platform::data {

namespace {

enum class TokenKind { End, Identifier, Text, Number, Symbol };

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;
    int position = 0;
};

class Lexer
{
public:
    explicit Lexer(const QString &source)
        : m_source(source)
    {
    }

    std::vector<Token> tokens()
    {
        std::vector<Token> result;
        for (;;) {
            skipBlanks();
            Token token;
            token.position = m_position;
            if (m_position >= m_source.size()) {
                result.push_back(token);
                return result;
            }
            const QChar c = m_source.at(m_position);
            if (c == u'\'' || c == u'"') {
                token.kind = TokenKind::Text;
                token.text = quoted(c);
            } else if (c == u'[') {
                const qsizetype close = m_source.indexOf(u']', m_position);
                if (close < 0)
                    fail(QStringLiteral("missing ]"));
                token.kind = TokenKind::Identifier;
                token.text = m_source.mid(m_position + 1, close - m_position - 1).trimmed();
                m_position = int(close) + 1;
            } else if (c.isDigit()
                || (c == u'.' && m_position + 1 < m_source.size() && m_source.at(m_position + 1).isDigit())) {
                token.kind = TokenKind::Number;
                const int start = m_position;
                while (m_position < m_source.size()
                    && (m_source.at(m_position).isDigit() || m_source.at(m_position) == u'.'))
                    ++m_position;
                token.text = m_source.mid(start, m_position - start);
            } else if (c.isLetter() || c == u'_') {
                token.kind = TokenKind::Identifier;
                const int start = m_position;
                while (m_position < m_source.size()
                    && (m_source.at(m_position).isLetterOrNumber() || m_source.at(m_position) == u'_'
                        || m_source.at(m_position) == u'.'))
                    ++m_position;
                token.text = m_source.mid(start, m_position - start);
            } else {
                token.kind = TokenKind::Symbol;
                static const QStringList twoCharacterSymbols
                    = { QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!=") };
                const QString pair = m_source.mid(m_position, 2);
                if (twoCharacterSymbols.contains(pair)) {
                    token.text = pair;
                    m_position += 2;
                } else if (QStringLiteral("=<>(),-").contains(c)) {
                    token.text = c;
                    ++m_position;
                } else {
                    fail(QStringLiteral("unexpected character '%1'").arg(c));
                }
            }
            result.push_back(token);
        }
    }

    [[noreturn]] void fail(const QString &problem) const
    {
        throw DatasetError(
            QStringLiteral("Filter expression \"%1\": %2 at position %3").arg(m_source, problem).arg(m_position + 1));
    }

private:
    void skipBlanks()
    {
        while (m_position < m_source.size() && m_source.at(m_position).isSpace())
            ++m_position;
    }

    QString quoted(QChar quote)
    {
        QString text;
        ++m_position;
        for (;;) {
            if (m_position >= m_source.size())
                fail(QStringLiteral("unterminated text"));
            const QChar c = m_source.at(m_position++);
            if (c == quote) {
                if (m_position < m_source.size() && m_source.at(m_position) == quote) {
                    text += quote;
                    ++m_position;
                    continue;
                }
                return text;
            }
            text += c;
        }
    }

    const QString &m_source;
    int m_position = 0;
};

// Expression tree ---------------------------------------------------------------------------------------------

struct Node
{
    virtual ~Node() = default;
    virtual Value evaluate(Dataset &dataset) const = 0;
    // The field an operand reads, when it reads one directly (gives literals the field's type).
    virtual const Field *field(Dataset &) const { return nullptr; }
};
using NodePtr = std::unique_ptr<Node>;

struct Literal : Node
{
    explicit Literal(Value value, bool isText)
        : value(std::move(value))
        , isText(isText)
    {
    }
    Value evaluate(Dataset &) const override { return value; }
    Value value;
    bool isText;
};

struct FieldReference : Node
{
    explicit FieldReference(QString name)
        : name(std::move(name))
    {
    }

    const Field *field(Dataset &dataset) const override
    {
        // The position of the field is remembered; its name is checked again because fields may be re-created.
        if (cachedIndex >= 0 && cachedIndex < dataset.fieldCount()) {
            const Field &candidate = dataset.field(cachedIndex);
            if (candidate.fieldName().compare(name, Qt::CaseInsensitive) == 0)
                return &candidate;
        }
        const Field &found = dataset.fieldByName(name);
        for (int index = 0; index < dataset.fieldCount(); ++index) {
            if (&dataset.field(index) == &found)
                cachedIndex = index;
        }
        return &found;
    }

    Value evaluate(Dataset &dataset) const override { return field(dataset)->value(); }

    QString name;
    mutable int cachedIndex = -1;
};

struct Function : Node
{
    enum class Kind { Upper, Lower, Trim };
    Function(Kind kind, NodePtr argument)
        : kind(kind)
        , argument(std::move(argument))
    {
    }

    Value evaluate(Dataset &dataset) const override
    {
        const Value value = argument->evaluate(dataset);
        if (value.isNull())
            return value;
        const QString text = value.toString();
        switch (kind) {
        case Kind::Upper:
            return Value(text.toUpper());
        case Kind::Lower:
            return Value(text.toLower());
        case Kind::Trim:
            return Value(text.trimmed());
        }
        return value;
    }

    Kind kind;
    NodePtr argument;
};

bool isTextField(const Field *field)
{
    if (!field)
        return false;
    const FieldType type = field->dataType();
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

// A text literal compared with a field of another type is read as that type.
Value operandValue(const Node &node, const Field *otherField, Dataset &dataset)
{
    Value value = node.evaluate(dataset);
    const auto *literal = dynamic_cast<const Literal *>(&node);
    if (!literal || !literal->isText || !otherField || isTextField(otherField) || value.isNull())
        return value;
    try {
        return otherField->coerce(value);
    } catch (const DatasetError &) {
        throw DatasetError(QStringLiteral("Type mismatch in filter expression: '%1' compared with field '%2'")
                               .arg(value.toString(), otherField->fieldName()));
    }
}

struct Comparison : Node
{
    enum class Operator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
    Comparison(Operator op, NodePtr left, NodePtr right)
        : op(op)
        , left(std::move(left))
        , right(std::move(right))
    {
    }

    Value evaluate(Dataset &dataset) const override
    {
        const Value a = operandValue(*left, right->field(dataset), dataset);
        const Value b = operandValue(*right, left->field(dataset), dataset);
        if (a.isNull() || b.isNull())
            return Value(false);
        const int order = Value::compare(a, b);
        switch (op) {
        case Operator::Equal:
            return Value(order == 0);
        case Operator::NotEqual:
            return Value(order != 0);
        case Operator::Less:
            return Value(order < 0);
        case Operator::Greater:
            return Value(order > 0);
        case Operator::LessOrEqual:
            return Value(order <= 0);
        case Operator::GreaterOrEqual:
            return Value(order >= 0);
        }
        return Value(false);
    }

    Operator op;
    NodePtr left;
    NodePtr right;
};

// LIKE patterns turned into anchored regular expressions once.
QRegularExpression likePattern(const QString &pattern)
{
    QString expression = QStringLiteral("\\A");
    for (const QChar c : pattern) {
        if (c == u'%')
            expression += QStringLiteral(".*");
        else if (c == u'_')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    expression += QStringLiteral("\\z");
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

struct Like : Node
{
    Like(NodePtr subject, NodePtr pattern, bool negated)
        : subject(std::move(subject))
        , pattern(std::move(pattern))
        , negated(negated)
    {
    }

    Value evaluate(Dataset &dataset) const override
    {
        const Value value = subject->evaluate(dataset);
        const Value patternValue = pattern->evaluate(dataset);
        if (value.isNull() || patternValue.isNull())
            return Value(false);
        const QString patternText = patternValue.toString();
        if (patternText != cachedPatternText || !cachedPattern) {
            cachedPatternText = patternText;
            cachedPattern = std::make_unique<QRegularExpression>(likePattern(patternText));
        }
        return Value(cachedPattern->match(value.toString()).hasMatch() != negated);
    }

    NodePtr subject;
    NodePtr pattern;
    bool negated;
    mutable QString cachedPatternText;
    mutable std::unique_ptr<QRegularExpression> cachedPattern;
};

struct IsNull : Node
{
    IsNull(NodePtr operand, bool negated)
        : operand(std::move(operand))
        , negated(negated)
    {
    }
    Value evaluate(Dataset &dataset) const override { return Value(operand->evaluate(dataset).isNull() != negated); }
    NodePtr operand;
    bool negated;
};

struct Logical : Node
{
    enum class Operator { And, Or };
    Logical(Operator op, NodePtr left, NodePtr right)
        : op(op)
        , left(std::move(left))
        , right(std::move(right))
    {
    }

    Value evaluate(Dataset &dataset) const override
    {
        const bool first = left->evaluate(dataset).toBool();
        if (op == Operator::And)
            return Value(first && right->evaluate(dataset).toBool());
        return Value(first || right->evaluate(dataset).toBool());
    }

    Operator op;
    NodePtr left;
    NodePtr right;
};

struct Not : Node
{
    explicit Not(NodePtr operand)
        : operand(std::move(operand))
    {
    }
    Value evaluate(Dataset &dataset) const override { return Value(!operand->evaluate(dataset).toBool()); }
    NodePtr operand;
};

// Parser ------------------------------------------------------------------------------------------------------

class Parser
{
public:
    explicit Parser(const QString &source)
        : m_source(source)
        , m_lexer(source)
        , m_tokens(m_lexer.tokens())
    {
    }

    NodePtr parse()
    {
        NodePtr expression = orExpression();
        if (current().kind != TokenKind::End)
            fail(QStringLiteral("unexpected '%1'").arg(current().text));
        return expression;
    }

private:
    const Token &current() const { return m_tokens[m_index]; }
    void advance()
    {
        if (m_index + 1 < m_tokens.size())
            ++m_index;
    }

    bool isKeyword(const char16_t *word) const
    {
        return current().kind == TokenKind::Identifier
            && current().text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char16_t *symbol) const
    {
        return current().kind == TokenKind::Symbol && current().text == QStringView(symbol);
    }

    [[noreturn]] void fail(const QString &problem) const
    {
        throw DatasetError(QStringLiteral("Filter expression \"%1\": %2 at position %3")
                               .arg(m_source, problem)
                               .arg(current().position + 1));
    }

    void expectSymbol(const char16_t *symbol)
    {
        if (!isSymbol(symbol))
            fail(QStringLiteral("'%1' expected").arg(QStringView(symbol)));
        advance();
    }

    NodePtr orExpression()
    {
        NodePtr left = andExpression();
        while (isKeyword(u"OR")) {
            advance();
            left = std::make_unique<Logical>(Logical::Operator::Or, std::move(left), andExpression());
        }
        return left;
    }

    NodePtr andExpression()
    {
        NodePtr left = notExpression();
        while (isKeyword(u"AND")) {
            advance();
            left = std::make_unique<Logical>(Logical::Operator::And, std::move(left), notExpression());
        }
        return left;
    }

    NodePtr notExpression()
    {
        if (isKeyword(u"NOT")) {
            advance();
            return std::make_unique<Not>(notExpression());
        }
        return comparison();
    }

    NodePtr comparison()
    {
        NodePtr left = operand();
        if (isKeyword(u"IS")) {
            advance();
            bool negated = false;
            if (isKeyword(u"NOT")) {
                negated = true;
                advance();
            }
            if (!isKeyword(u"NULL"))
                fail(QStringLiteral("NULL expected"));
            advance();
            return std::make_unique<IsNull>(std::move(left), negated);
        }
        bool negatedLike = false;
        if (isKeyword(u"NOT")) {
            advance();
            if (!isKeyword(u"LIKE"))
                fail(QStringLiteral("LIKE expected"));
            negatedLike = true;
        }
        if (isKeyword(u"LIKE")) {
            advance();
            return std::make_unique<Like>(std::move(left), operand(), negatedLike);
        }
        static const std::pair<const char16_t *, Comparison::Operator> operators[] = {
            { u"=", Comparison::Operator::Equal },
            { u"<>", Comparison::Operator::NotEqual },
            { u"!=", Comparison::Operator::NotEqual },
            { u"<", Comparison::Operator::Less },
            { u">", Comparison::Operator::Greater },
            { u"<=", Comparison::Operator::LessOrEqual },
            { u">=", Comparison::Operator::GreaterOrEqual },
        };
        for (const auto &[symbol, op] : operators) {
            if (isSymbol(symbol)) {
                advance();
                return std::make_unique<Comparison>(op, std::move(left), operand());
            }
        }
        return left;
    }

    NodePtr operand()
    {
        const Token token = current();
        switch (token.kind) {
        case TokenKind::Text:
            advance();
            return std::make_unique<Literal>(Value(token.text), true);
        case TokenKind::Number:
            advance();
            return number(token.text, false);
        case TokenKind::Symbol:
            if (isSymbol(u"(")) {
                advance();
                NodePtr inner = orExpression();
                expectSymbol(u")");
                return inner;
            }
            if (isSymbol(u"-") && m_index + 1 < m_tokens.size() && m_tokens[m_index + 1].kind == TokenKind::Number) {
                advance();
                const QString digits = current().text;
                advance();
                return number(digits, true);
            }
            fail(QStringLiteral("unexpected '%1'").arg(token.text));
        case TokenKind::Identifier:
            return identifier();
        case TokenKind::End:
            break;
        }
        fail(QStringLiteral("operand expected"));
    }

    NodePtr number(const QString &digits, bool negative)
    {
        const QString text = negative ? u'-' + digits : digits;
        bool ok = false;
        if (!digits.contains(u'.')) {
            const qint64 integer = text.toLongLong(&ok);
            if (ok)
                return std::make_unique<Literal>(Value(integer), false);
        }
        const qsizetype point = digits.indexOf(u'.');
        const int scale = point < 0 ? 0 : int(digits.size() - point - 1);
        const Decimal decimal = Decimal::parse(text, std::min(scale, Decimal::maxScale), &ok);
        if (!ok)
            fail(QStringLiteral("invalid number '%1'").arg(text));
        return std::make_unique<Literal>(Value(decimal), false);
    }

    NodePtr identifier()
    {
        const Token token = current();
        advance();
        if (token.text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(Value(true), false);
        if (token.text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(Value(false), false);
        if (token.text.compare(u"NULL", Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(Value(), false);
        if (isSymbol(u"(")) {
            static const std::pair<const char16_t *, Function::Kind> functions[] = {
                { u"UPPER", Function::Kind::Upper },
                { u"LOWER", Function::Kind::Lower },
                { u"TRIM", Function::Kind::Trim },
            };
            for (const auto &[name, kind] : functions) {
                if (token.text.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
                    advance();
                    NodePtr argument = orExpression();
                    expectSymbol(u")");
                    return std::make_unique<Function>(kind, std::move(argument));
                }
            }
            fail(QStringLiteral("unknown function '%1'").arg(token.text));
        }
        return std::make_unique<FieldReference>(token.text);
    }

    const QString &m_source;
    Lexer m_lexer;
    std::vector<Token> m_tokens;
    std::size_t m_index = 0;
};

} // namespace

Dataset::RecordFilter compileFilter(const QString &text)
{
    std::shared_ptr<Node> expression = Parser(text).parse();
    return [expression](Dataset &dataset) { return expression->evaluate(dataset).toBool(); };
}

} // namespace platform::data
