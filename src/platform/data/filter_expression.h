#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/data/variant.h"

namespace korva::data {

// The filter text of an in-memory dataset, parsed once. The language is the small one the
// reports write, e.g. "ID_CAMARA = 12":
//   condition  := operand ( "=" | "<>" | "<" | "<=" | ">" | ">=" ) operand
//               | operand IS [NOT] NULL
//   expression := conditions joined by AND / OR, NOT, parentheses (AND binds tighter than OR)
//   operand    := field name (letters, digits, "_", or any text in [brackets]), a number
//                 (point as decimal separator), a 'text' literal ('' for a quote), NULL
// Keywords and field names are case-insensitive. A comparison with a null field value is false.
// Text compares exactly (case-sensitive); a text literal compared with a number or date field is
// read as a number or as "dd/mm/yyyy[ hh:mm:ss]".
class FilterExpression {
 public:
  // Field names resolve through this function to a column position, or -1 when unknown.
  using FieldResolver = std::function<int(const QString& name)>;
  // Reads the value of a column of the row being tested.
  using ValueReader = std::function<const Variant&(int column)>;

  // Throws DataError ("Expressão de filtro inválida ...") on a syntax error, with its position.
  static FilterExpression parse(const QString& text);

  FilterExpression();
  ~FilterExpression();
  FilterExpression(FilterExpression&&) noexcept;
  FilterExpression& operator=(FilterExpression&&) noexcept;

  bool isEmpty() const;  // a blank text filters nothing

  // Binds field names to columns; throws DataError naming an unknown field.
  void bind(const FieldResolver& resolve);

  // True when the row passes. Requires bind().
  bool accepts(const ValueReader& read) const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;
};

}  // namespace korva::data
