/*
 * Writes a Markdown reference of the types that scripts can reach, joining the descriptions in the
 * registry with sentences taken from C++ headers. `ReadTypeComments` fills a map with types under
 * keys like "Outer::Name" and members under "Name.member". `ScriptReference` takes that map,
 * collects the reachable types, folds hidden bases into the types below them, and writes one
 * section per listed type with the sentences it finds. An empty sentence in the map means that
 * nothing certain is known. The headers are read line by line, so declarations are recognised by
 * layout and indentation, not by parsing.
 */
#include "platform/lua/script_reference.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/lua/calls.h"
#include "platform/lua/lua_value.h"
#include "platform/reflect/registry.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace
{
/// The comment of the C++ type named "a::Outer::Name<int>": that of "a::Outer::Name", else "Outer::Name", else "Name".
/// Headers nest types in classes but say nothing of namespaces.
const std::string* CommentOf(const StringMap<std::string>& comments, std::string name)
{
    name = name.substr(0, name.find('<'));
    // Each round drops one more qualifier, and `start += 2` steps over the "::" just found. For
    // "a::Outer::Name" the starts are 0, 3 and 10.
    for (std::size_t start = 0;; start += 2)
    {
        // An empty entry ends the search. Going on to a shorter name could find the comment of a
        // different type.
        if (const auto found = comments.find(std::string_view(name).substr(start)); found != comments.end())
            return found->second.empty() ? nullptr : &found->second;
        if ((start = name.find("::", start)) == std::string::npos)
            return nullptr;
    }
}

std::string FirstSentence(const std::string& text)
{
    // Needs the space after the full stop, so a one-sentence text comes back whole, and "Moves it.
    // Twice." gives "Moves it.".
    const std::size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

/// Whether a member's sentence says something without those of its neighbours: "Both end the list" does not.
bool StandsAlone(std::string_view sentence)
{
    for (const std::string_view leaning : {"Both ", "These ", "The same", "And ", "Also ", "Either "})
        if (sentence.starts_with(leaning))
            return false;
    return !sentence.empty();
}

/// The name that a declaration line declares: "class Name : Base" gives "Name".
std::string DeclaredName(std::string_view line)
{
    // "enum class " has to come before "enum ", or `enum class Name` would give the name "class".
    for (const std::string_view keyword : {"enum class ", "class ", "struct ", "enum "})
    {
        if (!line.starts_with(keyword))
            continue;
        line.remove_prefix(keyword.size());
        const std::size_t end =
            line.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
        const std::string_view name = line.substr(0, end);
        const std::string_view rest = end == std::string_view::npos ? "" : line.substr(end);
        // A forward declaration gives no name: `ReadTypeComments` would otherwise note it without
        // a sentence and make the real type's comment ambiguous.
        return rest.starts_with(";") ? "" : std::string(name);
    }
    return "";
}

/// The member that a declaration line inside a class or namespace declares: "void Start(int);" and
/// "Ref<Object> target = {}; ///< ..." give "Start" and "target". Nothing for other lines.
std::string DeclaredMember(std::string_view line)
{
    for (const std::string_view skipped : {"using ", "friend ", "return ", "public:", "private:", "protected:", "}",
                                           "{", "#", "//", "static_assert", "operator", "~", "explicit "})
        if (line.starts_with(skipped))
            return "";
    // The name ends before the first of these characters: an argument list, an initializer, the
    // end of the declaration or a body. A line without them, such as an enumerator with a comma,
    // declares nothing here.
    const std::size_t end = line.find_first_of("(=;{");
    if (end == std::string_view::npos || end == 0)
        return "";
    const std::string_view before = Trim(line.substr(0, end));
    const std::size_t start =
        before.find_last_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
    // A declaration has a type before its name; a lone name is a call or an enumerator.
    if (start == std::string_view::npos)
        return "";
    return std::string(before.substr(start + 1));
}

std::string ValueText(const Variant& value)
{
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::same_as<T, std::monostate>)
                return "nil";
            else if constexpr (std::same_as<T, bool>)
                return held ? "true" : "false";
            else if constexpr (std::same_as<T, std::string>)
                return LuaQuoted(held);
            else if constexpr (std::same_as<T, Vector2>)
                return fmt::format("Vector2({}, {})", held.x, held.y);
            else if constexpr (std::same_as<T, Vector3>)
                return fmt::format("Vector3({}, {}, {})", held.x, held.y, held.z);
            else if constexpr (std::same_as<T, Ref<Object>>)
                return held ? "an object" : "nil";
            else
                return fmt::format("{}", held);
        },
        value.value);
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

/// "(boolean, [integer = 1])" and "boolean, number": what a script passes, and what it gets back.
std::pair<std::string, std::string> CallText(const Signature& signature, const FunctionInfo* function)
{
    std::vector<std::string> arguments, results;
    if (signature.result->kind != ValueKind::Void)
        results.push_back(NameOf(*signature.result));
    for (std::size_t i = 0; i < signature.parameters.size(); ++i)
    {
        const Parameter& parameter = signature.parameters[i];
        const bool inOut = function && function->inOut;
        // A writable parameter is handed back as a result, after the function's own: a bool
        // function that fills a float gives two results. Types with container access stay
        // arguments and are not listed as results.
        if (parameter.writable && !parameter.type->container)
            results.push_back(NameOf(*parameter.type));
        // Without `inOut` the script does not pass such a parameter; with it, the parameter is
        // listed as both an argument and a result.
        if (parameter.writable && !inOut && !parameter.type->container)
            continue;

        // Defaults go by the position in the C++ signature, which differs from the position in
        // `arguments` once a parameter was skipped. Callbacks and events pass no function and so
        // show no defaults.
        const Variant* fallback = function ? function->DefaultOf(i) : nullptr;
        const std::string type = NameOf(*parameter.type);
        arguments.push_back(fallback ? fmt::format("[{} = {}]", type, ValueText(*fallback)) : type);
    }
    return {"(" + Joined(arguments) + ")", results.empty() ? "nothing" : Joined(results)};
}

bool IsSpecial(const MemberInfo& member)
{
    static const std::set<std::string_view> names = {TypeInfo::ConstructorName, "+", "-", "*", "/", "==", "negate"};
    return member.isStatic && names.contains(member.name);
}

/// Reached through `object[key]`, `#object` and `pairs(object)` rather than by name.
bool IsItemAccess(const MemberInfo& member)
{
    static const std::set<std::string_view> names = {TypeInfo::GetItemName, TypeInfo::SetItemName,
                                                     TypeInfo::ItemKeysName, TypeInfo::ItemCountName};
    return !member.isStatic && names.contains(member.name);
}

void AddRow(std::string& text, std::string_view name, std::string_view kind, std::string_view type)
{
    text += fmt::format("| `{}` | {} | {} |\n", name, kind, type);
}

/// The comment of a member, by the C++ names of the types that hold it for scripts, or the name of a namespace.
const std::string* MemberCommentOf(const StringMap<std::string>& comments, const std::vector<const TypeInfo*>& owners,
                                   const std::string& member)
{
    for (const TypeInfo* owner : owners)
    {
        // A description without a C++ type is looked up by its script name in C++ spelling: "A.B"
        // becomes "A::B".
        std::string name = owner->cppType ? ReadableName(*owner->cppType) : ReplaceAll(owner->name, ".", "::");
        name = name.substr(0, name.find('<'));
        for (std::size_t start = 0;; start += 2)
        {
            // `ReadTypeComments` stores a class's members under the innermost class name, so for
            // "a::Outer::Name" it is the last try, "Name.member", that finds them. Longer tries
            // serve namespaces written as "a::b".
            const auto found = comments.find(fmt::format("{}.{}", std::string_view(name).substr(start), member));
            // Unlike in `CommentOf`, an empty entry does not end the search; shorter names and the
            // other owners still get their turn.
            if (found != comments.end() && !found->second.empty())
                return &found->second;
            if ((start = name.find("::", start)) == std::string::npos)
                break;
        }
    }
    return nullptr;
}

/// "| `[integer]` | items, with `#` and `pairs` | string |" for a type whose objects hold items.
void AddItemRow(std::string& text, const TypeInfo& type)
{
    const MemberInfo* get = type.Find(TypeInfo::GetItemName);
    if (!get || !get->IsMethod() || !IsVisible(*get))
        return;
    const Signature& signature = *get->overloads.front().signature;
    std::string kind = type.Find(TypeInfo::SetItemName) ? "items" : "items, read-only";
    if (type.Find(TypeInfo::ItemCountName))
        kind += ", with `#`";
    if (type.Find(TypeInfo::ItemKeysName))
        kind += type.Find(TypeInfo::ItemCountName) ? " and `pairs`" : ", with `pairs`";
    AddRow(text, fmt::format("[{}]", NameOf(*signature.parameters.front().type)), kind, NameOf(*signature.result));
}

void AddMemberRows(std::string& text, const TypeInfo& type, const MemberInfo& member)
{
    // Gives "Type.Name" for static members and ":Name" for methods, to match how scripts call
    // them; the type without a name holds the globals, which take no prefix.
    const std::string prefix = type.name.empty() ? "" : member.isStatic ? type.name + "." : ":";
    if (member.IsMethod())
    {
        for (const FunctionInfo& function : member.overloads)
        {
            if (function.hidden)
                continue;
            const auto [arguments, results] = CallText(*function.signature, &function);
            if (member.name == TypeInfo::ConstructorName)
                AddRow(text, type.name + arguments, "constructor", results);
            else
                AddRow(text, prefix + member.name + arguments, member.isStatic ? "static function" : "method",
                       "→ " + results);
        }
        return;
    }

    const std::string name = (member.isStatic ? prefix : std::string()) + member.name;
    const std::string_view readOnly = member.readOnly ? ", read-only" : "";
    // Neither an address nor a getter means that the value is fixed in the description, so the row
    // shows the value itself instead of a type.
    if (!member.address && !member.get)
        return AddRow(text, name, type.valueType && type.valueType->kind == ValueKind::Enum ? "enumerator" : "constant",
                      ValueText(member.constant));
    if (member.type->kind == ValueKind::Event || member.type->kind == ValueKind::Callback)
    {
        const auto [arguments, results] = CallText(*member.type->signature, nullptr);
        const std::string_view kind = member.type->kind == ValueKind::Event ? "event" : "callback";
        return AddRow(text, name, fmt::format("{}{}{}", member.isStatic ? "static " : "", kind, readOnly),
                      fmt::format("handler{} → {}", arguments, results));
    }
    AddRow(text, name,
           fmt::format("{}{}{}", member.isStatic ? "static " : "", member.address ? "field" : "property", readOnly),
           NameOf(*member.type));
}

/// The nearest base that scripts see, and the hidden ones before it, whose members are this type's for scripts.
std::pair<const TypeInfo*, std::vector<const TypeInfo*>> Lineage(const TypeInfo& type)
{
    std::vector<const TypeInfo*> folded = {&type};
    const TypeInfo* base = type.base;
    // Stops at the first visible base, or at null. Each hidden one goes to the front, so a type D
    // over hidden H1 over hidden H2 gives H2, H1, D: the furthest base's members come first and
    // the type's own last.
    for (; base && base->hidden; base = base->base)
        folded.insert(folded.begin(), base);
    return {base, folded};
}

std::string_view KindOf(const TypeInfo& type)
{
    if (type.valueType)
        return type.valueType->kind == ValueKind::Enum ? "Enumeration" : "Value";
    return type.isInstance ? "Class" : "Namespace";
}

std::string Section(const TypeInfo& type, const StringMap<std::string>& comments)
{
    const auto [base, folded] = Lineage(type);
    std::string text = fmt::format("## {}\n\n{}", type.name.empty() ? "Globals" : type.name, KindOf(type));
    if (base && type.isInstance)
        text += fmt::format(", based on {}", base->name);
    text += type.hidden ? "; scripts have no global for it, and meet it as a result or an argument.\n" : ".\n";
    if (type.cppType)
        if (const std::string* comment = CommentOf(comments, ReadableName(*type.cppType)))
            text += "\n" + *comment + "\n";

    std::string rows, operators, sentences;
    // Members of folded bases are written under `type`, so that a static one carries the name
    // scripts use, but their sentences are looked up under `owner`, the class whose header
    // declares them.
    for (const TypeInfo* owner : folded)
    {
        for (const MemberInfo& member : owner->members)
        {
            if (!IsVisible(member) || IsItemAccess(member))
                continue;
            // Operators are not called by name, so they are gathered in one line; constructors are
            // special as well but get a row.
            if (IsSpecial(member) && member.name != TypeInfo::ConstructorName)
                operators += (operators.empty() ? "" : " ") + fmt::format("`{}`", member.name);
            else
                AddMemberRows(rows, type, member);
            if (const std::string* comment = MemberCommentOf(comments, {owner}, member.name);
                comment && !IsSpecial(member))
                sentences += fmt::format("- `{}`: {}\n", member.name, *comment);
        }
    }
    AddItemRow(rows, type);
    if (!operators.empty())
        text += "\nOperators: " + operators + ".\n";
    if (!rows.empty())
        text += "\n| Member | Kind | Type |\n|---|---|---|\n" + rows;
    if (!sentences.empty())
        text += "\n" + sentences;
    return text;
}

/// Adds the described types that a value of `type` can be or hold.
void AddNamedTypes(const Registry& types, const ValueType& type, std::vector<const TypeInfo*>& named)
{
    if (type.described)
        if (const TypeInfo* described = types.Find(*type.described))
            named.push_back(described);
    if (type.item)
        AddNamedTypes(types, *type.item, named);
    // Callbacks and events mention types in their signatures, which may contain further callbacks;
    // hence the recursion. A type can be added twice, which `ReachableTypes` sorts out.
    if (type.signature)
    {
        AddNamedTypes(types, *type.signature->result, named);
        for (const Parameter& parameter : type.signature->parameters)
            AddNamedTypes(types, *parameter.type, named);
    }
}

/// The types that scripts have a global for, and the hidden ones that the members of those hand out or take.
std::set<const TypeInfo*> ReachableTypes(const Registry& types)
{
    std::vector<const TypeInfo*> pending;
    for (const TypeInfo& type : types.All())
        if (!type.hidden)
            pending.push_back(&type);

    std::set<const TypeInfo*> reached;
    while (!pending.empty())
    {
        const TypeInfo* type = pending.back();
        pending.pop_back();
        // A type handled before is skipped, which also ends the loop when two types mention each
        // other.
        if (!reached.insert(type).second)
            continue;
        // Hidden bases are searched along with the type, because their members are shown as its
        // own.
        for (const TypeInfo* owner : Lineage(*type).second)
        {
            for (const MemberInfo& member : owner->members)
            {
                if (!IsVisible(member))
                    continue;
                if (member.type)
                    AddNamedTypes(types, *member.type, pending);
                // An overload's signature is wrapped in a bare `ValueType` so that `AddNamedTypes`
                // goes through its result and parameters.
                for (const FunctionInfo& function : member.overloads)
                    if (!function.hidden)
                        AddNamedTypes(types, ValueType{.signature = function.signature}, pending);
            }
        }
    }
    return reached;
}
} // namespace

StringMap<std::string> ReadTypeComments(const std::filesystem::path& sources)
{
    std::vector<std::filesystem::path> headers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources))
        if (entry.path().extension() == ".h")
            headers.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the result the same from run to run.
    std::ranges::sort(headers);

    StringMap<std::string> comments;
    std::set<std::string> ambiguous;
    // The header that first noted each member key. The pointers go into `headers`, which must not
    // change from here on.
    std::map<std::string, const std::filesystem::path*> memberHeaders;
    for (const std::filesystem::path& header : headers)
    {
        const auto note = [&](const std::string& key, const std::string& sentence) {
            // `emplace` keeps the first sentence, so a later one is compared with it, and equal
            // sentences do no harm.
            const auto [found, isNew] = comments.emplace(key, sentence);
            if (!isNew && found->second != sentence)
                ambiguous.insert(key);
        };
        // The overloads of a member in one header share the first one's sentence.
        const auto noteMember = [&](const std::string& key, const std::string& sentence) {
            // Later sentences from the header that first noted the key are ignored. One from
            // another header goes to `note`, where a different sentence makes the key ambiguous.
            const auto [first, isNew] = memberHeaders.emplace(key, &header);
            if (isNew || first->second != &header)
                note(key, sentence);
        };
        std::ifstream file(header);
        std::string line, comment;
        std::vector<std::pair<std::size_t, std::string>> outer; // The indentation and name of the enclosing types.
        std::vector<std::string> namespaces;                    // Their members are not indented.
        while (std::getline(file, line))
        {
            const std::string_view trimmed = Trim(line);
            if (trimmed.starts_with("///"))
            {
                comment += (comment.empty() ? "" : " ") + std::string(Trim(trimmed.substr(3)));
                continue;
            }
            if (trimmed.starts_with("template"))
                continue;

            const std::size_t indentation = line.find_first_not_of(" \t");
            // A namespace alias ends in a semicolon and opens nothing. The rest of the line is
            // taken as the name, which may be "a::b".
            if (trimmed.starts_with("namespace ") && !trimmed.ends_with(";"))
                namespaces.emplace_back(Trim(trimmed.substr(10)));
            else if (trimmed.starts_with("} // namespace") && !namespaces.empty())
                namespaces.pop_back();
            else if (std::string name = DeclaredName(trimmed); !name.empty())
            {
                // A type nested in a class is indented more deeply than that class.
                while (!outer.empty() && outer.back().first >= indentation)
                    outer.pop_back();
                // With `Outer` at indentation 0 and `Inner` at 4 the key is "Outer::Inner"; a
                // following type at 0 has emptied `outer` and is noted under its own name.
                std::string nested;
                for (const auto& [_, enclosing] : outer)
                    nested += enclosing + "::";
                outer.emplace_back(indentation, name);

                // Also a declaration without a comment counts, or it would get another one's comment.
                note(nested + name, FirstSentence(comment));
            }
            else if (std::string member = DeclaredMember(trimmed); !member.empty() && indentation != std::string::npos)
            {
                // A member says what it is above its declaration, or after it on the same line. Overloads and the
                // declarations of a family in other files may leave it unsaid.
                const std::size_t after = trimmed.find("///<");
                // A comment on the same line replaces one gathered above; 4 is the length of
                // "///<".
                if (after != std::string_view::npos)
                    comment = Trim(trimmed.substr(after + 4));
                while (!outer.empty() && outer.back().first >= indentation)
                    outer.pop_back();
                // The innermost class still open owns the member. With none open, an unindented
                // line belongs to the namespace, while an indented one has no owner and is
                // skipped.
                const std::string owner = !outer.empty()                            ? outer.back().second
                                          : !namespaces.empty() && indentation == 0 ? namespaces.back()
                                                                                    : std::string();
                if (!owner.empty() && StandsAlone(FirstSentence(comment)))
                    noteMember(owner + "." + member, FirstSentence(comment));
            }
            // Any other line, even an empty one, drops the comment, so apart from template lines
            // it reaches just the declaration directly below it.
            comment.clear();
        }
    }
    // Emptied rather than erased, so that `CommentOf` stops at the key instead of trying a shorter
    // name.
    for (const std::string& name : ambiguous)
        comments[name].clear();
    return comments;
}

std::string ScriptReference(const Registry& types, const StringMap<std::string>& comments)
{
    // A hidden base is shown as part of each type below it that scripts reach.
    const std::set<const TypeInfo*> reached = ReachableTypes(types);
    // A hidden base can also be reached by itself, as a result for instance. It gets no section of
    // its own if a reached type below it already shows its members.
    std::set<const TypeInfo*> folded;
    for (const TypeInfo* type : reached)
        for (const TypeInfo* ancestor : Lineage(*type).second)
            if (ancestor != type)
                folded.insert(ancestor);

    std::vector<const TypeInfo*> listed;
    for (const TypeInfo* type : reached)
        if (!folded.contains(type) && type != &TypeOf<Object>() && !type->Is(TypeOf<LuaValue>())) // Lua's own.
            listed.push_back(type);
    // The set is ordered by address, which can change between runs; sorting by name keeps the text
    // stable.
    std::ranges::sort(listed, [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });

    std::string text = "# Script reference\n\n"
                       "Every type that scripts see, as its description gives it. A method is called with a colon, a "
                       "static function with a dot; an argument in brackets may be left out. Generated; see the "
                       "end of docs/scripting.md.\n";
    for (const TypeInfo* type : listed)
        text += "\n" + Section(*type, comments);
    return text;
}
