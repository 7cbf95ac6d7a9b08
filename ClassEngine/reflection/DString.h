/// `DString`: the class engine's growable text in a `_POOL` buffer, with formatting, replacement,
/// extraction of words, lines and arguments from the front, and whole-file reads and writes.
#pragma once

class DString {
public:
    DString() = default;
    explicit DString(const char* text) { Assign(text); }
    ~DString() { Free(); }
    // A string owns its buffer; copies go through `Assign`.
    DString(const DString&) = delete;
    DString& operator=(const DString&) = delete;

    /// The text; "" when there is no buffer (never null).
    const char* GetText() const { return m_Text != nullptr ? m_Text : ""; }
    /// The buffer itself, null when there is none.
    char* GetBuffer() const { return m_Text; }
    int GetLength() const { return m_Length; }
    int GetCapacity() const { return m_Capacity; }

    /// Returns the buffer to the pool; the string is empty with no buffer.
    void Free();
    void Clear() { Free(); }
    /// Makes the capacity at least `n` bytes by size classes, keeping the text; false (and
    /// nothing changed) when memory is out.
    bool Allocate(int n);

    /// A null text changes nothing; "" frees the buffer. A buffer that held more than 256
    /// characters is given up first, so a short text does not keep a large block.
    void Assign(const char* text);
    /// The decimal text of the value.
    void Assign(const int& value);
    /// The other's text, or empty when it has no buffer.
    void Assign(const DString& other);
    /// Cuts the text to `n` characters when it is longer (a negative `n` counts as 0).
    void Limit(int n);

    /// Appends a text; null changes nothing.
    void Add(const char* text);
    /// Appends one character; the zero character changes nothing.
    void Add(char c);
    /// Appends the decimal text of the value.
    void Add(int value);
    void Add(const DString& other);
    /// Appends the printf-style result (at most 4,095 characters; longer results are cut).
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Replaces every occurrence of `find` from left to right; inserted text is not searched
    /// again. Nothing happens without a buffer or for an empty `find`; a null `with` counts as "".
    void Replace0(const char* find, const char* with);
    /// The replacement is the printf-style result (cut at 4,095 characters).
    void Replace(const char* find, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Replace(const char* find, int value);
    /// The other's text taken literally; nothing happens when it has no buffer.
    void Replace(const char* find, const DString& with);
    /// Removes `count` characters at `pos`; nothing when the range leaves the text.
    void DeleteChars(int pos, int count);
    /// Drops one leading and then one trailing double quote.
    void RemoveQuotes();

    /// Appends the first word (the first run of non-delimiters) to `out` and removes it, and
    /// everything before it plus the delimiter that ended it, from this string. With `quotes`,
    /// delimiters between an odd number of double quotes belong to the word (quotes included).
    /// A text of delimiters only is left as it is.
    void ExtractString(DString& out, const char* delimiters, bool quotes);
    /// The next blank- or line-separated argument, quotes removed, appended to `out`; true when
    /// `out` is not empty afterwards.
    bool GetCmdLineArgument(DString& out);
    /// Moves the first word (delimiters " ,;:\t\n\r") into `out`; without a word the string
    /// stays as it is.
    void ExtractWord(DString& out);
    /// As `ExtractWord` without the carriage return among the delimiters; without a word the
    /// string is emptied.
    void ExtractWord2(DString& out);
    /// As `ExtractWord` with line feeds as the only delimiters (empty lines are skipped).
    void ExtractLine(DString& out);

    /// Replaces the text by the whole file (the name resolved by the platform's read rule);
    /// false, and the string empty, when the file cannot be opened or read or does not fit in
    /// memory. A missing file reports nothing.
    bool ReadFromFile(const char* path);
    /// Writes the text (no terminator) to the file (the name resolved by the platform's write
    /// rule) through a temporary file beside it that replaces the target only when complete; on
    /// failure the old file stays, the failure is logged and false comes back.
    bool WriteToFile(const char* path) const;

private:
    // The XML parser appends ranges of its source straight into names and texts.
    friend class xmlQuote;

    void AddRange(const char* text, int count);
    void MoveWordToFront(DString& out, const char* delimiters, bool emptyWhenNoWord);

    char* m_Text = nullptr;
    int m_Length = 0;
    int m_Capacity = 0;
};
