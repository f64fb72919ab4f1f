/*
 * Builds the text of freedesktop application entries, directory entries and menu merge files.
 * ToText quotes each command argument for the Exec line and then escapes the whole line again as a
 * string value, so the two escapes apply in that order. MenuMergeText nests the folder's menu
 * under the Applications menu.
 */
#include "installpack/desktopentry.h"

namespace installpack {

namespace {

// Any of these characters in an argument makes QuoteExecArgument put it in double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Escapes the characters that matter in XML element text.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
    std::string text;
    // An empty argument is quoted, so it becomes "" instead of disappearing.
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    for (char c : argument) {
        // Inside quotes, a$b becomes "a\$b".
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            text += '\\';
        }
        text += c;
        // The percent sign is doubled whether or not the argument is quoted: 50% becomes 50%%.
        if (c == '%') {
            text += '%';
        }
    }
    return quote ? '"' + text + '"' : text;
}

std::string EscapeEntryValue(const std::string& value) {
    std::string text;
    for (char c : value) {
        switch (c) {
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            default:
                text += c;
        }
    }
    return text;
}

std::string DesktopEntry::ToText() const {
    std::string exec;
    for (const std::string& argument : command) {
        // For {"/opt/My App/run", "-x"} the result is "/opt/My App/run" -x, arguments separated by
        // single spaces.
        exec += (exec.empty() ? "" : " ") + QuoteExecArgument(argument);
    }
    if (takesFile) {
        // Added after quoting and unquoted, so it stays a field code.
        exec += " %f";
    }
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + EscapeEntryValue(name) + "\n";
    if (!comment.empty()) {
        text += "Comment=" + EscapeEntryValue(comment) + "\n";
    }
    if (!icon.empty()) {
        text += "Icon=" + EscapeEntryValue(icon) + "\n";
    }
    // The string-value escape doubles the backslashes added by quoting: the argument a$b is
    // written as Exec="a\\$b".
    text += "Exec=" + EscapeEntryValue(exec) + "\n";
    // Written even when the folder is empty, unlike the optional keys around it.
    text += "Path=" + EscapeEntryValue(workingFolder) + "\n";
    text += "Terminal=false\n";
    if (!categories.empty()) {
        text += "Categories=" + EscapeEntryValue(categories) + "\n";
    }
    if (!keywords.empty()) {
        text += "Keywords=" + EscapeEntryValue(keywords) + "\n";
    }
    if (!startupWMClass.empty()) {
        text += "StartupWMClass=" + EscapeEntryValue(startupWMClass) + "\n";
    }
    return text;
}

std::string DirectoryEntryText(const std::string& name) {
    return "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=" + EscapeEntryValue(name) + "\n";
}

std::string MenuMergeText(const std::string& folderName, const std::string& directoryFile,
                          const std::vector<std::string>& desktopFileIds) {
    // The outer Menu, named Applications, merges into the applications menu; the inner Menu is the
    // folder itself.
    std::string text = "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n";
    text += "    <Name>" + XmlEscape(folderName) + "</Name>\n";
    text += "    <Directory>" + XmlEscape(directoryFile) + "</Directory>\n    <Include>\n";
    for (const std::string& id : desktopFileIds) {
        text += "      <Filename>" + XmlEscape(id) + "</Filename>\n";
    }
    text += "    </Include>\n  </Menu>\n</Menu>\n";
    return text;
}

}  // namespace installpack
