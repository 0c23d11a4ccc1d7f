// JSON: the indented text with some members' values hidden, written straight from the shared tree. The
// structure is laid out here as nlohmann lays it out at an indent of 2; every scalar and every key that
// needs escaping goes through nlohmann's own serializer, so the bytes are those of masked().pretty().
#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/JSON.h"

namespace kit {

namespace {

using Tree = JSON::Tree;
using Serializer = nlohmann::detail::serializer<Tree>;

constexpr int kIndent = 2;

class MaskedWriter {
  public:
    MaskedWriter(std::string& out, const JSON::KeyFilter& hidden, std::string_view mask,
                 const JSON::PieceWriter* pieces = nullptr, std::size_t piece = 0)
        : out_(out),
          pieces_(pieces),
          piece_(piece),
          serializer_(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                      Tree::error_handler_t::replace),
          hidden_(hidden),
          mask_(Tree(std::string(mask)).dump(-1, ' ', false, Tree::error_handler_t::replace)) {}

    void write(const Tree& node, int indent) {
        if (const auto* members = node.get_ptr<const Tree::object_t*>()) return writeObject(*members, indent);
        if (const auto* elements = node.get_ptr<const Tree::array_t*>()) return writeArray(*elements, indent);
        serializer_.dump(node, false, false, 0);
        handOn();
    }

    // Hands what is made to the piece writer, if any, once it has grown past a piece.
    void handOn(bool last = false) {
        if (pieces_ == nullptr || out_.empty() || (!last && out_.size() < piece_)) return;
        (*pieces_)(out_);
        out_.clear();
    }

  private:
    void writeObject(const Tree::object_t& members, int indent) {
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += "{\n";
        const int inner = indent + kIndent;
        bool first = true;
        for (const auto& [key, value] : members) {
            if (!first) out_ += ",\n";
            first = false;
            out_.append(static_cast<std::size_t>(inner), ' ');
            writeKey(key);
            out_ += ": ";
            if (hidden_(key)) {
                out_ += mask_;
            } else {
                write(value, inner);
            }
        }
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent), ' ');
        out_ += '}';
    }

    void writeArray(const Tree::array_t& elements, int indent) {
        if (elements.empty()) {
            out_ += "[]";
            return;
        }
        out_ += "[\n";
        const int inner = indent + kIndent;
        bool first = true;
        for (const auto& element : elements) {
            if (!first) out_ += ",\n";
            first = false;
            out_.append(static_cast<std::size_t>(inner), ' ');
            write(element, inner);
        }
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent), ' ');
        out_ += ']';
    }

    // Plain printable ASCII keys, nearly all of them, are written as they are.
    void writeKey(const std::string& key) {
        const bool plain = std::all_of(key.begin(), key.end(),
                                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
        if (plain) {
            out_ += '"';
            out_ += key;
            out_ += '"';
        } else {
            serializer_.dump(Tree(key), false, false, 0);
        }
    }

    std::string& out_;
    const JSON::PieceWriter* pieces_;
    const std::size_t piece_;
    Serializer serializer_;
    const JSON::KeyFilter& hidden_;
    const std::string mask_;
};

}  // namespace

std::string JSON::pretty(const KeyFilter& hidden, std::string_view mask) const {
    std::string out;
    MaskedWriter(out, hidden, mask).write(tree(), 0);
    return out;
}

void JSON::writePretty(const KeyFilter& hidden, std::string_view mask, const PieceWriter& write,
                       std::size_t piece) const {
    std::string out;
    out.reserve(piece + 4096);
    MaskedWriter writer(out, hidden, mask, &write, piece);
    writer.write(tree(), 0);
    writer.handOn(true);
}

}  // namespace kit
