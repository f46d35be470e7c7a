#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A call of a static Java method whose parameters are some integers and then one text.
struct JavaCall
{
    std::string className; ///< With dots.
    std::string method;
    std::vector<int> numbers;        ///< The first is the action number.
    std::optional<std::string> text; ///< Nothing is null.
};

/// The Java half of the app, which supplies the device's services. A failure over there is thrown to the caller.
class JavaSide
{
public:
    /// The class that takes most calls, and through which Java sends its messages.
    static constexpr char BridgeClass[] = "qz.utils.TQLibraryAndroidVessa";

    virtual ~JavaSide() = default;

    /// The one that was installed in this engine, else the desktop stand-in.
    static JavaSide& Current();
    static void Install(std::unique_ptr<JavaSide> side);

    virtual void CallVoid(const JavaCall& call) = 0;

    /// Nothing when the method answers null.
    virtual std::optional<std::string> CallForText(const JavaCall& call) = 0;
};
