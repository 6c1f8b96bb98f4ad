// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
//
// A Windows program for the Wine end-to-end tests: reads the thyristor.exe
// window through UI Automation's client, as a screen reader on Windows
// does, and writes what it reads to its standard output in UTF-8.
//
//   uia_reader.exe
//
// The first line says whether the system has a UI Automation client:
//   client
//   no client: REASON
// and after "client", one line per element below the window, depth first,
// each of tab-separated fields:
//   DEPTH  CONTROL-TYPE  NAME  PATTERN-VALUE  PROPERTY-VALUE  READ-ONLY
// DEPTH counts from 1 for the window's children; CONTROL-TYPE is the UIA
// control type's number. PATTERN-VALUE is what the Value pattern's object
// says, PROPERTY-VALUE the Value pattern's value property of the element,
// READ-ONLY the pattern's read-only property (0 or 1); each is "-" when it
// comes back empty, and "!" with the HRESULT in hex when the call fails.
// A tab, line feed or backslash in a text is written as \t, \n or \\.
//
// Exit code 0 when it has written all that, 1 when no window was found or
// a call that every client has failed.
#include "ProgramProcess.h"

#include <windows.h>

#include <initguid.h>
#include <ole2.h>
#include <uiautomationclient.h>

#include <cwchar>
#include <string>

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
class Owned final {
public:
    Owned() = default;
    ~Owned()
    {
        if (pointer_ != nullptr)
            pointer_->Release();
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Interface** Out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// A BSTR freed when it goes.
class OwnedText final {
public:
    OwnedText() = default;
    ~OwnedText() { SysFreeString(text_); }
    OwnedText(const OwnedText&) = delete;
    OwnedText& operator=(const OwnedText&) = delete;

    BSTR* Out() { return &text_; }
    std::wstring Text() const { return text_ != nullptr ? std::wstring(text_, SysStringLen(text_)) : std::wstring(); }

private:
    BSTR text_ = nullptr;
};

// A VARIANT cleared when it goes.
class OwnedVariant final {
public:
    OwnedVariant() { VariantInit(&value_); }
    ~OwnedVariant() { VariantClear(&value_); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;

    VARIANT* Out() { return &value_; }
    const VARIANT& Value() const { return value_; }

private:
    VARIANT value_;
};

void WriteTo(DWORD stream, const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

void Write(const std::wstring& text)
{
    WriteTo(STD_OUTPUT_HANDLE, text);
}

// Says on the error output which call failed; false, for the caller to
// return.
bool Failed(const wchar_t* call, HRESULT result)
{
    wchar_t text[160];
    std::swprintf(text, 160, L"uia_reader: %ls failed, HRESULT %08lx\n", call, static_cast<unsigned long>(result));
    WriteTo(STD_ERROR_HANDLE, text);
    return false;
}

std::wstring Escaped(const std::wstring& text)
{
    std::wstring escaped;
    for (const wchar_t character : text) {
        switch (character) {
        case L'\t': escaped += L"\\t"; break;
        case L'\n': escaped += L"\\n"; break;
        case L'\\': escaped += L"\\\\"; break;
        default: escaped += character;
        }
    }
    return escaped;
}

std::wstring Failure(HRESULT result)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"!%08lx", static_cast<unsigned long>(result));
    return text;
}

std::wstring TextField(HRESULT result, const std::wstring& text)
{
    if (FAILED(result))
        return Failure(result);
    return text.empty() ? std::wstring(L"-") : Escaped(text);
}

// What the Value pattern's own object says of the element's value.
std::wstring PatternValue(IUIAutomationElement* element)
{
    Owned<IUIAutomationValuePattern> pattern;
    HRESULT result = element->GetCurrentPatternAs(UIA_ValuePatternId, IID_IUIAutomationValuePattern,
                                                  reinterpret_cast<void**>(pattern.Out()));
    if (FAILED(result))
        return Failure(result);
    if (pattern.Get() == nullptr)
        return L"-";
    OwnedText value;
    result = pattern->get_CurrentValue(value.Out());
    return TextField(result, value.Text());
}

std::wstring PropertyValue(IUIAutomationElement* element, PROPERTYID property)
{
    OwnedVariant value;
    const HRESULT result = element->GetCurrentPropertyValue(property, value.Out());
    if (FAILED(result))
        return Failure(result);
    switch (value.Value().vt) {
    case VT_BSTR: return TextField(result, std::wstring(value.Value().bstrVal, SysStringLen(value.Value().bstrVal)));
    case VT_BOOL: return value.Value().boolVal != VARIANT_FALSE ? L"1" : L"0";
    default: return L"-";
    }
}

bool WriteChildren(IUIAutomation* automation, IUIAutomationElement* parent, int depth)
{
    Owned<IUIAutomationCondition> everything;
    HRESULT result = automation->CreateTrueCondition(everything.Out());
    if (FAILED(result))
        return Failed(L"CreateTrueCondition", result);
    Owned<IUIAutomationElementArray> children;
    result = parent->FindAll(TreeScope_Children, everything.Get(), children.Out());
    if (FAILED(result))
        return Failed(L"FindAll", result);
    // None, where the element has no children.
    if (children.Get() == nullptr)
        return true;
    int count = 0;
    result = children->get_Length(&count);
    if (FAILED(result))
        return Failed(L"get_Length", result);
    for (int index = 0; index < count; ++index) {
        Owned<IUIAutomationElement> child;
        result = children->GetElement(index, child.Out());
        if (FAILED(result) || child.Get() == nullptr)
            return Failed(L"GetElement", result);
        CONTROLTYPEID type = 0;
        result = child->get_CurrentControlType(&type);
        if (FAILED(result))
            return Failed(L"get_CurrentControlType", result);
        OwnedText name;
        result = child->get_CurrentName(name.Out());
        if (FAILED(result))
            return Failed(L"get_CurrentName", result);
        Write(std::to_wstring(depth) + L'\t' + std::to_wstring(type) + L'\t' + Escaped(name.Text()) + L'\t'
              + PatternValue(child.Get()) + L'\t' + PropertyValue(child.Get(), UIA_ValueValuePropertyId) + L'\t'
              + PropertyValue(child.Get(), UIA_ValueIsReadOnlyPropertyId) + L'\n');
        if (!WriteChildren(automation, child.Get(), depth + 1))
            return false;
    }
    return true;
}

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && IsWindowEnabled(window) && GetWindow(window, GW_OWNER) == nullptr
        && RunsProgramFile(process, L"thyristor.exe")) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// COM for this thread while it runs.
class ComApartment final {
public:
    ComApartment() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

int Read()
{
    const ComApartment apartment;
    Owned<IUIAutomation> automation;
    const HRESULT created = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                             reinterpret_cast<void**>(automation.Out()));
    if (created == REGDB_E_CLASSNOTREG) {
        Write(L"no client: the UI Automation client (CUIAutomation) is not registered\n");
        return 0;
    }
    if (FAILED(created)) {
        Write(L"no client: CUIAutomation cannot be made, " + Failure(created) + L'\n');
        return 0;
    }
    Write(L"client\n");
    HWND window = nullptr;
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&window));
    if (window == nullptr) {
        WriteTo(STD_ERROR_HANDLE, L"uia_reader: no window of thyristor.exe\n");
        return 1;
    }
    Owned<IUIAutomationElement> root;
    const HRESULT found = automation->ElementFromHandle(window, root.Out());
    if (FAILED(found) || root.Get() == nullptr) {
        Failed(L"ElementFromHandle", found);
        return 1;
    }
    return WriteChildren(automation.Get(), root.Get(), 1) ? 0 : 1;
}

} // namespace

int wmain()
{
    return Read();
}
