#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/binder.h"
#include "platform/sql/catalog.h"

namespace korva::sql {

// Why a pass rewrites: the server's meaning (the rewritten statement is what SQLite must run to give
// the server's rows), or SQLite's speed only (the statement gives the same rows either way).
enum class PassKind { Semantics, SqliteSpeed };

// What one pass changed, as plain data for the tests and the trace: one line per rewrite.
struct PassResult {
  std::string pass;
  std::vector<std::string> changes;
};

// The facts of one translation the passes read, and what they leave behind. A pass that replaces a
// part of the statement hands the old part to `retired`: the bound statement knows nodes by their
// address, which a new node must not take while the statement is translated.
struct PassContext {
  const Catalog& catalog;
  std::string_view source;  // the statement's text, for the names of unaliased columns
  const BoundStatement& bound;
  std::vector<PassResult> results;
  std::vector<QueryPtr> retired;
  std::vector<std::unique_ptr<Select>> retiredSelects;
  std::vector<ExprPtr> retiredExprs;

  PassContext(const Catalog& catalog, std::string_view source, const BoundStatement& bound)
      : catalog(catalog), source(source), bound(bound) {}
};

struct Pass {
  const char* name;
  const char* rule;
  PassKind kind;
  PassResult (*run)(Statement& statement, PassContext& context);
};

// The passes in the order they run, between the binder and the generator.
const std::vector<Pass>& passes();

// Runs every pass on the checked statement, in order; their results go to `context.results`.
void runPasses(Statement& statement, PassContext& context);

}  // namespace korva::sql
