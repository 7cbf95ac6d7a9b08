// Variables defined as linear expressions of others: their definition, the expansion of every
// definition into variables that have none, the fold of their columns into the rest of the
// system, and their values after a solve.
#include "retopo/quad/solver/SparseMartixD.h"

#include <unordered_map>
#include <vector>

namespace {

int ListLength(const ELD* terms) {
    int n = 0;
    while (terms[n].index != -1) ++n;
    return n;
}

ELD* CopyList(const std::vector<ELD>& terms) {
    ELD* list = new ELD[terms.size() + 1];
    for (std::size_t t = 0; t < terms.size(); ++t) list[t] = terms[t];
    list[terms.size()] = ELD::END;
    return list;
}

// A working expression: terms in order, merged by index, a term whose coefficient becomes
// exactly 0 removed.
class WorkingExpression {
public:
    explicit WorkingExpression(const ELD* terms) {
        for (const ELD* t = terms; t->index != -1; ++t) Merge(t->index, t->c);
    }
    // The coefficient of a variable term, removing the term; 0 when absent.
    double Take(int index) {
        const auto found = m_Slot.find(index);
        if (found == m_Slot.end()) return 0.0;
        const double c = m_Terms[found->second].c;
        m_Alive[found->second] = false;
        m_Slot.erase(found);
        return c;
    }
    void Merge(int index, double c) {
        const auto found = m_Slot.find(index);
        if (found == m_Slot.end()) {
            m_Slot.emplace(index, static_cast<int>(m_Terms.size()));
            m_Terms.push_back(ELD{index, c});
            m_Alive.push_back(true);
            return;
        }
        ELD& term = m_Terms[found->second];
        term.c += c;
        if (term.c == 0.0) {
            m_Alive[found->second] = false;
            m_Slot.erase(found);
        }
    }
    std::vector<ELD> Terms() const {
        std::vector<ELD> out;
        for (std::size_t t = 0; t < m_Terms.size(); ++t)
            if (m_Alive[t]) out.push_back(m_Terms[t]);
        return out;
    }

private:
    // A removed term stays in `m_Terms` as a dead entry, so the positions in `m_Slot` hold; if its
    // index comes back it gets a new entry at the end.
    std::vector<ELD> m_Terms;
    std::vector<bool> m_Alive;
    std::unordered_map<int, int> m_Slot;
};

} // namespace

// Solves the relation for v by dividing the other terms by -c. With 2 x_v - 4 x_1 + 6 = 0, c is 2
// and the list becomes x_v = 2 x_1 - 3. When c is 0 an existing definition of v stays.
void SparseMartixD::SubstExpression(const ELD* terms, int v) {
    double c = 0.0;
    for (const ELD* t = terms; t->index != -1; ++t)
        if (t->index == v) c += t->c;
    if (c == 0.0) return;
    std::vector<ELD> defined;
    for (const ELD* t = terms; t->index != -1; ++t)
        if (t->index != v && t->c != 0.0) defined.push_back(ELD{t->index, t->c / -c});
    SetExpression(v, CopyList(defined));
}

void SparseMartixD::SubstExpression(const ELD* terms) {
    for (const ELD* t = terms; t->index != -1; ++t) {
        if (t->c != 0.0 && t->index >= 0 && Expressions[t->index] == nullptr) {
            SubstExpression(terms, t->index);
            return;
        }
    }
}

void SparseMartixD::SubstVariable(const ELD* terms, int v) {
    std::vector<ELD> copy(terms, terms + ListLength(terms));
    SetExpression(v, CopyList(copy));
}

// Expands in order of k, each result replacing its definition at once, so later walks meet lists
// already free of defined variables. With 0 defined from 1, 1 from 2 and 2 from 1, the first two
// reach the cycle and are dropped; by then 1 has no expression, so 2 keeps its definition.
void SparseMartixD::SubstAllVariables() {
    // Colours of the walk over definitions: 0 not seen, 1 on the walk's path, 2 finished.
    std::vector<unsigned char> colour(static_cast<std::size_t>(N), 0);
    std::vector<int> seen, order;
    struct Step {
        int var;
        const ELD* next;
    };
    std::vector<Step> path;
    for (int k = 0; k < N; ++k) {
        const ELD* expr = Expressions[k];
        if (expr == nullptr) continue;
        // The definitions the expansion reaches, in an order where every variable comes after
        // all that refer to it; a definition reaching k or a cycle cannot be expanded.
        bool expandable = true, needed = false;
        seen.clear();
        order.clear();
        colour[k] = 1;
        seen.push_back(k);
        path.assign(1, Step{k, expr});
        while (!path.empty() && expandable) {
            Step& top = path.back();
            if (top.next->index == -1) {
                colour[top.var] = 2;
                if (top.var != k) order.push_back(top.var);
                path.pop_back();
                continue;
            }
            // Read and advanced before the push below, which may move the steps of `path` and
            // leave `top` dangling.
            const int i = (top.next++)->index;
            if (i < 0 || Expressions[i] == nullptr) continue;
            needed = true;
            // Colour 1 means the walk came back to a definition it is still inside; a finished one
            // (2) is merely shared and is not walked twice.
            if (colour[i] == 1) expandable = false;
            if (colour[i] != 0) continue;
            colour[i] = 1;
            seen.push_back(i);
            path.push_back(Step{i, Expressions[i]});
        }
        for (int v : seen) colour[v] = 0;
        if (!expandable) {
            SetExpression(k, nullptr);
        } else if (needed) {
            WorkingExpression working(expr);
            // `order` holds a variable after those it refers to, so the reverse walk replaces it
            // only once its referrers have added their shares, and no later merge can bring it
            // back.
            for (auto v = order.rbegin(); v != order.rend(); ++v) {
                const double c = working.Take(*v);
                if (c == 0.0) continue;
                for (const ELD* t = Expressions[*v]; t->index != -1; ++t) working.Merge(t->index, c * t->c);
            }
            SetExpression(k, CopyList(working.Terms()));
        }
        LockVar(k, true);
    }
    // Replaces x_v in each row by its list. With x_v = 3 x_1 + 4, the row 2 x_v + x_0 = 10 becomes
    // x_0 + 6 x_1 = 2: constants change sides, hence the minus.
    ForEachElement([&](int j, ELD& element) {
        const ELD* expr = Expressions[element.index];
        if (expr == nullptr) return;
        const double a = element.c;
        for (const ELD* t = expr; t->index != -1; ++t) {
            if (t->index >= 0) {
                elem(t->index, j) += a * t->c;
            } else {
                rhs(j, TermColumn(t->index)) -= a * t->c;
            }
        }
        // The zero also lets a later solve repeat the fold without adding the same shares twice.
        element.c = 0.0;
    });
}

// Needs the expanded lists: they name only variables without an expression, so the order of k
// doesn't matter. A constant counts in its own column alone: x_k = 2 x_1 - 3 with x_1 = 5 gives 7
// there, and 10 in a column without the -3.
void SparseMartixD::CalcSubstedValues() {
    for (int k = 0; k < N; ++k) {
        const ELD* expr = Expressions[k];
        if (expr == nullptr) continue;
        for (int l = 0; l < NRhs; ++l) {
            double value = 0.0;
            for (const ELD* t = expr; t->index != -1; ++t) {
                if (t->index >= 0) {
                    value += t->c * GetVar(t->index, l);
                } else if (TermColumn(t->index) == l) {
                    value += t->c;
                }
            }
            GetVar(k, l) = value;
        }
    }
}
