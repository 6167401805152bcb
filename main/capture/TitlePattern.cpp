#include "main/capture/TitlePattern.h"

#include <utility>
#include <vector>

namespace sarvinel {
namespace {

// One step of a pattern, read once so that backtracking over "*" does not read brackets again.
struct Token {
  enum Kind { kStar, kAnyChar, kDigit, kChar, kList };
  explicit Token(Kind k) : kind(k) {}
  Kind kind;
  unsigned char ch = 0;                                         // kChar
  std::vector<std::pair<unsigned char, unsigned char>> ranges;  // kList: inclusive bounds
  bool negated = false;                                         // kList
};

// Reads `pattern` into `tokens`; false when a "[" is never closed.
bool Tokenize(std::string_view pattern, std::vector<Token>& tokens) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '*') {
      // Runs of stars match what one star matches; one token keeps backtracking linear.
      if (tokens.empty() || tokens.back().kind != Token::kStar) tokens.emplace_back(Token::kStar);
    } else if (c == '?') {
      tokens.emplace_back(Token::kAnyChar);
    } else if (c == '#') {
      tokens.emplace_back(Token::kDigit);
    } else if (c == '[') {
      const size_t close = pattern.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      std::string_view list = pattern.substr(i + 1, close - i - 1);
      i = close;
      // An empty list stands for no character at all: it matches the empty text in its place.
      if (list.empty()) continue;
      Token token(Token::kList);
      if (list.front() == '!') {
        token.negated = true;
        list.remove_prefix(1);
      }
      for (size_t k = 0; k < list.size(); ++k) {
        const auto low = static_cast<unsigned char>(list[k]);
        // A hyphen between two characters makes a range; at either end it is itself.
        if (k + 2 < list.size() && list[k + 1] == '-') {
          // A range written upper bound first holds no character.
          token.ranges.emplace_back(low, static_cast<unsigned char>(list[k + 2]));
          k += 2;
        } else {
          token.ranges.emplace_back(low, low);
        }
      }
      tokens.push_back(std::move(token));
    } else {
      Token token(Token::kChar);
      token.ch = static_cast<unsigned char>(c);
      tokens.push_back(std::move(token));
    }
  }
  return true;
}

bool TokenMatches(const Token& token, unsigned char c) {
  switch (token.kind) {
    case Token::kAnyChar:
      return true;
    case Token::kDigit:
      return c >= '0' && c <= '9';
    case Token::kChar:
      return c == token.ch;
    case Token::kList: {
      bool inList = false;
      for (const auto& [low, high] : token.ranges) inList = inList || (c >= low && c <= high);
      return inList != token.negated;
    }
    case Token::kStar:
      break;
  }
  return false;
}

}  // namespace

bool MatchesPattern(std::string_view text, std::string_view pattern) {
  std::vector<Token> tokens;
  if (!Tokenize(pattern, tokens)) return text == pattern;

  // Greedy matching that returns to the last star on a mismatch: every token but the star takes
  // exactly one character, so the last star is the only choice worth revisiting.
  size_t t = 0, p = 0;
  size_t starToken = std::string_view::npos, starText = 0;
  while (t < text.size()) {
    if (p < tokens.size() && tokens[p].kind == Token::kStar) {
      starToken = p++;
      starText = t;
    } else if (p < tokens.size() && TokenMatches(tokens[p], static_cast<unsigned char>(text[t]))) {
      ++p;
      ++t;
    } else if (starToken != std::string_view::npos) {
      p = starToken + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < tokens.size() && tokens[p].kind == Token::kStar) ++p;
  return p == tokens.size();
}

}  // namespace sarvinel
