#pragma once
// Writes JSON text value by value. Floats are written in their shortest
// round-trip form (0.1f as 0.1), so reading the text back gives the same bits.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

/// Compact: no spaces or line breaks. Pretty: one member or element a line,
/// indented by four spaces, "name": value.
enum class JsonStyle { Compact, Pretty };

class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style = JsonStyle::Compact);

    /// @name Containers
    ///@{
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The name of the next member of the open object.
    void key(std::string_view name);
    ///@}

    /// @name Values
    ///@{
    void writeNull();
    void writeBool(bool value);
    void writeInt(std::int64_t value);
    void writeUInt(std::uint64_t value);
    /// Non-finite values have no JSON form and are written as null.
    void writeFloat(float value);
    void writeDouble(double value);
    /// UTF-8 text; bytes that are not valid UTF-8 are written as U+FFFD so the
    /// document stays readable.
    void writeString(std::string_view value);
    ///@}

    /// The text written so far.
    const std::string& text() const { return out_; }
    /// Moves the text out, leaving the writer empty.
    std::string take();

private:
    void beforeValue();
    void appendQuoted(std::string_view value);
    void newline();
    void close(char bracket);

    struct Level {
        bool any = false;
    };
    JsonStyle style_;
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace zup
