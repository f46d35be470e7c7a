#include "packer/lua_requires.h"

#include <cctype>
#include <optional>

namespace
{
/// Just enough of Lua's tokens to tell a call's name and its argument from everything else.
struct Token
{
    enum class Kind
    {
        Name,
        String, ///< `text` is the value; `plain` tells whether it had no escape.
        Symbol,
    };

    Kind kind = Kind::Symbol;
    std::string text;
    int line = 0;
    bool plain = true;
};

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNamePart(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

class Lexer
{
public:
    explicit Lexer(std::string_view text) : text(text) {}

    std::vector<Token> Tokens()
    {
        std::vector<Token> tokens;
        while (std::optional<Token> token = Next())
            tokens.push_back(std::move(*token));
        return tokens;
    }

private:
    char At(std::size_t offset = 0) const { return at + offset < text.size() ? text[at + offset] : '\0'; }

    void Advance(std::size_t count = 1)
    {
        for (; count != 0 && at < text.size(); --count)
            line += text[at++] == '\n';
    }

    std::optional<Token> Next()
    {
        for (;;)
        {
            while (at < text.size() &&
                   (At() == ' ' || At() == '\t' || At() == '\r' || At() == '\n' || At() == '\f' || At() == '\v'))
                Advance();
            if (At() != '-' || At(1) != '-')
                break;
            Advance(2);
            if (!LongBracket())
                while (at < text.size() && At() != '\n')
                    Advance();
        }
        if (at >= text.size())
            return std::nullopt;

        Token token{.line = line};
        const std::size_t start = at;
        if (IsNameStart(At()))
        {
            while (IsNamePart(At()))
                Advance();
            token.kind = Token::Kind::Name;
            token.text = text.substr(start, at - start);
        }
        else if (At() >= '0' && At() <= '9')
        {
            // Digits, letters and points, and the sign after an exponent: "0x1p-4", "1e+5", "3.0".
            while (
                IsNamePart(At()) || At() == '.' ||
                ((At() == '-' || At() == '+') && std::string_view("eEpP").find(text[at - 1]) != std::string_view::npos))
                Advance();
            token.text = text.substr(start, at - start);
        }
        else if (At() == '"' || At() == '\'')
            ShortString(token);
        else if (const std::optional<std::string> value = LongBracket())
        {
            token.kind = Token::Kind::String;
            token.text = *value;
        }
        else
        {
            // ".." and "..." are not the point of a member.
            do
                Advance();
            while (text[start] == '.' && At() == '.' && at - start < 3);
            token.text = text.substr(start, at - start);
        }
        return token;
    }

    void ShortString(Token& token)
    {
        const char quote = At();
        Advance();
        token.kind = Token::Kind::String;
        while (at < text.size() && At() != quote && At() != '\n' && At() != '\r')
        {
            if (At() == '\\')
            {
                token.plain = false;
                Advance();
                // "\z" skips the white space after it, line breaks included, and a line break may be escaped as a
                // pair of "\r" and "\n": neither ends the string.
                if (At() == 'z')
                    for (Advance(); std::isspace(static_cast<unsigned char>(At())) != 0;)
                        Advance();
                else
                    SkipLineBreak();
                continue;
            }
            token.text += At();
            Advance();
        }
        Advance();
    }

    /// Passes a line break at `at`, "\n", "\r" or a pair of both, as one, or a single other character.
    void SkipLineBreak()
    {
        const char first = At();
        Advance();
        if ((first == '\n' || first == '\r') && (At() == '\n' || At() == '\r') && At() != first)
            Advance();
    }

    /// Reads "[[...]]" or "[==[...]==]" from `at`, or answers nothing and stays where it was.
    std::optional<std::string> LongBracket()
    {
        if (At() != '[')
            return std::nullopt;
        std::size_t level = 1;
        while (At(level) == '=')
            ++level;
        if (At(level) != '[')
            return std::nullopt;

        const std::string close = "]" + std::string(level - 1, '=') + "]";
        Advance(level + 1);
        if (At() == '\n' || At() == '\r') // A first line break is not part of the text.
            SkipLineBreak();
        const std::size_t start = at, end = std::min(text.find(close, at), text.size());
        Advance(end - at + close.size());
        return std::string(text.substr(start, end - start));
    }

    std::string_view text;
    std::size_t at = 0;
    int line = 1;
};

bool IsSymbol(const Token& token, std::string_view symbol)
{
    return token.kind == Token::Kind::Symbol && token.text == symbol;
}
} // namespace

std::vector<LiteralRequire> LiteralRequires(std::string_view script)
{
    const std::vector<Token> tokens = Lexer(script).Tokens();
    const auto token = [&](std::size_t index) { return index < tokens.size() ? tokens[index] : Token(); };

    std::vector<LiteralRequire> calls;
    for (std::size_t index = 0; index < tokens.size(); ++index)
    {
        const Token& name = tokens[index];
        if (name.kind != Token::Kind::Name || name.text != "require")
            continue;
        if (index != 0 && (IsSymbol(tokens[index - 1], ".") || IsSymbol(tokens[index - 1], ":")))
            continue;

        const bool inParentheses = IsSymbol(token(index + 1), "(");
        const Token argument = token(index + (inParentheses ? 2 : 1));
        if (argument.kind != Token::Kind::String || !argument.plain)
            continue;
        if (inParentheses && !IsSymbol(token(index + 3), ")"))
            continue;
        calls.push_back({argument.text, name.line});
    }
    return calls;
}

bool ReturnsAValue(std::string_view script)
{
    const std::vector<Token> tokens = Lexer(script).Tokens();
    int depth = 0;
    for (std::size_t index = 0; index < tokens.size(); ++index)
    {
        const Token& token = tokens[index];
        if (token.kind != Token::Kind::Name)
            continue;
        // `while` and `for` open their block with `do`, and `elseif` stays within the `if`.
        if (token.text == "function" || token.text == "do" || token.text == "if" || token.text == "repeat")
            ++depth;
        else if (token.text == "end" || token.text == "until")
            --depth;
        else if (token.text == "return" && depth == 0)
            return index + 1 < tokens.size() && !IsSymbol(tokens[index + 1], ";");
    }
    return false;
}

bool IsBlankScript(std::string_view script)
{
    return Lexer(script).Tokens().empty();
}
