/*
 * Turns a filter text into a tree of conditions and tests dataset rows against it. parse() splits
 * the text into tokens and builds the tree by recursive descent, bind() looks up the column number
 * of each field name, and accepts() walks the tree, fetching field values through the caller's
 * reader. The order matters: a field not yet bound is evaluated as an unset constant and is not
 * read from the row. Syntax errors and unknown field names raise DataError.
 */
#include "platform/data/filter_expression.h"

#include <vector>

#include "platform/data/data_error.h"
#include "platform/data/value_compare.h"

namespace korva::data {

namespace {

enum class TokenKind { Name, Number, Text, Operator, LeftParen, RightParen, End };

struct Token {
  TokenKind kind;
  QString text;
  qsizetype position;  // 1-based, for messages
};

// Detail and filter are filled in by a single arg() call, so a "%3" in the user's own text, as in
// NOME = '%3', is kept and not taken for a placeholder.
[[noreturn]] void syntaxError(const QString& filter, qsizetype position, const QString& detail) {
  throw DataError(QStringLiteral("Expressão de filtro inválida (posição %1): %2. Filtro: %3")
                      .arg(position)
                      .arg(detail, filter));
}

// Each parenthesis or NOT is one more level of the parser's own calls: a limit, as the SQL engine has,
// keeps a hostile or generated filter from running the stack out.
constexpr int kMaxNesting = 200;

bool isNameStart(QChar c) {
  return c.isLetter() || c == QLatin1Char('_');
}
bool isNamePart(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Holds a reference to the text, which must outlive the tokenizer. pos_ is a 0-based index while
// token positions are 1-based, hence start + 1 below.
class Tokenizer {
 public:
  explicit Tokenizer(const QString& text) : text_(text) {}

  std::vector<Token> tokens() {
    std::vector<Token> out;
    while (true) {
      while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
      if (pos_ >= text_.size()) break;
      out.push_back(next());
    }
    // The end marker lets the parser look at the next token without a bounds check, and puts the
    // error of an incomplete filter just past the text: "A =" reports position 4.
    out.push_back({TokenKind::End, QString(), text_.size() + 1});
    return out;
  }

 private:
  Token next() {
    const qsizetype start = pos_;
    const QChar c = text_[pos_];
    if (c == QLatin1Char('(')) return single(TokenKind::LeftParen);
    if (c == QLatin1Char(')')) return single(TokenKind::RightParen);
    if (c == QLatin1Char('\'')) return textLiteral();
    if (c == QLatin1Char('[')) return bracketedName();
    // A minus belongs to the number only when a digit follows directly. There is no arithmetic: "A
    // -1" gives a name and a number, which the parser rejects.
    if (c.isDigit() || (c == QLatin1Char('-') && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit()) ||
        (c == QLatin1Char('.') && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit())) {
      return number();
    }
    if (isNameStart(c)) {
      while (pos_ < text_.size() && isNamePart(text_[pos_])) ++pos_;
      return {TokenKind::Name, text_.mid(start, pos_ - start), start + 1};
    }
    // Two-character operators come first; otherwise "<=" would be read as "<" followed by "=".
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
      const QLatin1String candidate(op);
      if (QStringView(text_).mid(pos_).startsWith(candidate)) {
        pos_ += candidate.size();
        return {TokenKind::Operator, candidate, start + 1};
      }
    }
    syntaxError(text_, start + 1, QStringLiteral("caractere inesperado '%1'").arg(c));
  }

  Token single(TokenKind kind) {
    ++pos_;
    return {kind, text_.mid(pos_ - 1, 1), pos_};
  }

  Token textLiteral() {
    const qsizetype start = pos_++;
    QString value;
    while (true) {
      if (pos_ >= text_.size()) syntaxError(text_, start + 1, QStringLiteral("texto sem aspa de fechamento"));
      if (text_[pos_] == QLatin1Char('\'')) {
        // A doubled quote stands for one quote inside the text: 'a''b' yields a'b. A lone quote
        // ends the literal.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\'')) {
          value += QLatin1Char('\'');
          pos_ += 2;
          continue;
        }
        ++pos_;
        return {TokenKind::Text, value, start + 1};
      }
      value += text_[pos_++];
    }
  }

  // Brackets admit names that would otherwise split at a space. In [Data Base] at the start of the
  // text, start is 0 and close is 10, so the 9 characters between them are taken.
  Token bracketedName() {
    const qsizetype start = pos_++;
    const qsizetype close = text_.indexOf(QLatin1Char(']'), pos_);
    if (close < 0) syntaxError(text_, start + 1, QStringLiteral("nome de campo sem ']'"));
    pos_ = close + 1;
    return {TokenKind::Name, text_.mid(start + 1, close - start - 1), start + 1};
  }

  // Takes any run of digits and dots, so 1.2.3 becomes one token; operand() rejects it when the
  // conversion to double fails.
  Token number() {
    const qsizetype start = pos_;
    if (text_[pos_] == QLatin1Char('-')) ++pos_;
    while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.'))) ++pos_;
    return {TokenKind::Number, text_.mid(start, pos_ - start), start + 1};
  }

  const QString& text_;
  qsizetype pos_ = 0;
};

}  // namespace

// One node of the tree, owning its children. Compare uses a, b and op; IsNull and IsNotNull use
// only a, and the b they leave unset has no field name, so binding skips it.
struct FilterExpression::Node {
  enum class Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind;
  std::unique_ptr<Node> left, right;  // And/Or: both; Not: left
  // Compare / IsNull: an operand is a field (column >= 0 once bound) or a constant.
  struct Operand {
    QString fieldName;  // empty for a constant
    int column = -1;
    Variant constant;
  };
  Operand a, b;
  QString op;
};

namespace {

using Node = FilterExpression::Node;

bool isKeyword(const Token& t, const char* word) {
  return t.kind == TokenKind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// One method per precedence level: OR binds loosest, then AND, then NOT, then a single condition.
// So A = 1 OR B = 2 AND C = 3 becomes Or(A = 1, And(B = 2, C = 3)). The End token is never taken,
// which keeps index_ within tokens_.
class Parser {
 public:
  Parser(const QString& filter, std::vector<Token> tokens) : filter_(filter), tokens_(std::move(tokens)) {}

  std::unique_ptr<Node> parseAll() {
    auto root = orExpression();
    // Without this check, text after a complete expression, as in A = 1 B = 2, would be silently
    // dropped.
    if (peek().kind != TokenKind::End) fail(QStringLiteral("'%1' inesperado").arg(peek().text));
    return root;
  }

 private:
  const Token& peek() const { return tokens_[index_]; }
  const Token& take() { return tokens_[index_++]; }
  [[noreturn]] void fail(const QString& detail) const { syntaxError(filter_, peek().position, detail); }

  std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  std::unique_ptr<Node> orExpression() {
    auto left = andExpression();
    while (isKeyword(peek(), "OR")) {
      take();
      left = binary(Node::Kind::Or, std::move(left), andExpression());
    }
    return left;
  }

  std::unique_ptr<Node> andExpression() {
    auto left = notExpression();
    while (isKeyword(peek(), "AND")) {
      take();
      left = binary(Node::Kind::And, std::move(left), notExpression());
    }
    return left;
  }

  // Counts a level on entry and gives it back on leaving the scope, so conditions side by side do
  // not add up. The innermost condition takes a level too: ((A = 1)) reaches 3.
  struct NestingGuard {
    explicit NestingGuard(Parser& p) : p(p) {
      if (++p.nesting_ > kMaxNesting)
        p.fail(QStringLiteral("parênteses e NOT aninhados em mais de %1 níveis").arg(kMaxNesting));
    }
    ~NestingGuard() { --p.nesting_; }
    Parser& p;
  };

  std::unique_ptr<Node> notExpression() {
    NestingGuard guard(*this);
    if (isKeyword(peek(), "NOT")) {
      take();
      // Recursing here and not into andExpression() keeps NOT on the nearest condition: NOT A = 1
      // AND B = 2 means (NOT A = 1) AND B = 2.
      return binary(Node::Kind::Not, notExpression(), nullptr);
    }
    if (peek().kind == TokenKind::LeftParen) {
      take();
      auto inner = orExpression();
      if (peek().kind != TokenKind::RightParen) fail(QStringLiteral("falta ')'"));
      take();
      return inner;
    }
    return condition();
  }

  Node::Operand operand() {
    const Token& t = peek();
    Node::Operand result;
    if (t.kind == TokenKind::Number) {
      bool ok = false;
      const double value = t.text.toDouble(&ok);
      if (!ok) fail(QStringLiteral("número inválido '%1'").arg(t.text));
      result.constant = Variant::fromFloat64(value);
    } else if (t.kind == TokenKind::Text) {
      result.constant = Variant::fromString(t.text);
    } else if (isKeyword(t, "NULL")) {
      result.constant = Variant::null();
    } else if (t.kind == TokenKind::Name && !isKeyword(t, "AND") && !isKeyword(t, "OR") &&
               !isKeyword(t, "NOT")) {
      result.fieldName = t.text;
    } else {
      fail(t.kind == TokenKind::End ? QStringLiteral("expressão incompleta")
                                    : QStringLiteral("'%1' inesperado").arg(t.text));
    }
    // Taken only after the checks, because fail() reports the position of the token that peek()
    // still shows.
    take();
    return result;
  }

  std::unique_ptr<Node> condition() {
    auto node = std::make_unique<Node>();
    node->a = operand();
    if (isKeyword(peek(), "IS")) {
      take();
      node->kind = Node::Kind::IsNull;
      if (isKeyword(peek(), "NOT")) {
        take();
        node->kind = Node::Kind::IsNotNull;
      }
      if (!isKeyword(peek(), "NULL")) fail(QStringLiteral("esperado NULL"));
      take();
      return node;
    }
    if (peek().kind != TokenKind::Operator) fail(QStringLiteral("esperado um operador de comparação"));
    node->kind = Node::Kind::Compare;
    node->op = take().text;
    node->b = operand();
    return node;
  }

  const QString& filter_;
  std::vector<Token> tokens_;
  size_t index_ = 0;
  int nesting_ = 0;
};

// Constants have no field name and keep column -1, which is how valueOf() and compare() tell them
// from fields. The name is kept after binding, so the expression can be bound again to other
// columns.
void bindOperand(Node::Operand& operand, const FilterExpression::FieldResolver& resolve) {
  if (operand.fieldName.isEmpty()) return;
  operand.column = resolve(operand.fieldName);
  if (operand.column < 0) {
    throw DataError(QStringLiteral("Campo '%1' não encontrado no filtro.").arg(operand.fieldName));
  }
}

void bindNode(Node* node, const FilterExpression::FieldResolver& resolve) {
  if (!node) return;
  bindNode(node->left.get(), resolve);
  bindNode(node->right.get(), resolve);
  if (node->kind == Node::Kind::Compare || node->kind == Node::Kind::IsNull ||
      node->kind == Node::Kind::IsNotNull) {
    bindOperand(node->a, resolve);
    bindOperand(node->b, resolve);
  }
}

const Variant& valueOf(const Node::Operand& operand, const FilterExpression::ValueReader& read) {
  return operand.column >= 0 ? read(operand.column) : operand.constant;
}

// A text constant compared with a date-time field is read as a date.
Variant alignConstant(const Variant& constant, const Variant& other) {
  if (constant.isText() && other.type() == VariantType::DateTime)
    return Variant::fromDateTime(constant.toDateTime());
  return constant;
}

// A null on either side makes the comparison false, for <> as well. The logic has two values only,
// so NOT (A = 1) accepts a row where A is null.
bool compare(const Node& node, const FilterExpression::ValueReader& read) {
  Variant a = valueOf(node.a, read);
  Variant b = valueOf(node.b, read);
  if (a.isEmptyOrNull() || b.isEmptyOrNull()) return false;
  // Only constants are converted: in DATA >= '01/02/2024' the text becomes a date-time if the DATA
  // column holds one. A text field compared with a date-time field is passed on as it is.
  if (node.a.column < 0) a = alignConstant(a, b);
  if (node.b.column < 0) b = alignConstant(b, a);
  if (node.op == QLatin1String("=")) return sameValue(a, b);
  if (node.op == QLatin1String("<>")) return !sameValue(a, b);
  const int order = compareValues(a, b);
  if (node.op == QLatin1String("<")) return order < 0;
  if (node.op == QLatin1String("<=")) return order <= 0;
  if (node.op == QLatin1String(">")) return order > 0;
  return order >= 0;
}

bool evaluate(const Node& node, const FilterExpression::ValueReader& read) {
  switch (node.kind) {
    case Node::Kind::And:
      return evaluate(*node.left, read) && evaluate(*node.right, read);
    case Node::Kind::Or:
      return evaluate(*node.left, read) || evaluate(*node.right, read);
    case Node::Kind::Not:
      return !evaluate(*node.left, read);
    case Node::Kind::IsNull:
      return valueOf(node.a, read).isEmptyOrNull();
    case Node::Kind::IsNotNull:
      return !valueOf(node.a, read).isEmptyOrNull();
    case Node::Kind::Compare:
      return compare(node, read);
  }
  return false;
}

}  // namespace

// Defaulted here, after Node is fully defined, because destroying the tree needs the complete
// type.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

FilterExpression FilterExpression::parse(const QString& text) {
  FilterExpression result;
  // A blank filter leaves root_ null, which accepts() takes as letting every row through.
  if (text.trimmed().isEmpty()) return result;
  Parser parser(text, Tokenizer(text).tokens());
  result.root_ = parser.parseAll();
  return result;
}

bool FilterExpression::isEmpty() const {
  return root_ == nullptr;
}

// Throws at the first name the resolver answers with a negative column; operands visited before it
// stay bound.
void FilterExpression::bind(const FieldResolver& resolve) {
  bindNode(root_.get(), resolve);
}

bool FilterExpression::accepts(const ValueReader& read) const {
  return !root_ || evaluate(*root_, read);
}

}  // namespace korva::data
