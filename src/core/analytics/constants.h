#pragma once

// Fixed values of the usage analytics.
namespace GAConstants {

// The collection endpoint used when the installation sets none.
inline constexpr const char16_t *DefaultCollectionUrl = u"https://www.google-analytics.com/g/collect";
inline constexpr const char16_t *ProtocolVersion = u"2";
inline constexpr const char16_t *Language = u"pt-br";
inline constexpr const char16_t *DataSource = u"app";
inline constexpr const char16_t *Encoding = u"UTF-8";
inline constexpr const char16_t *TagVersion = u"2oeb90";
inline constexpr const char16_t *DefaultCountry = u"Brasil";

inline constexpr const char16_t *SettingsSection = u"analytics";
inline constexpr const char16_t *KeyCity = u"cidade";
inline constexpr const char16_t *KeyState = u"estado";
inline constexpr const char16_t *KeyCountry = u"pais";
inline constexpr const char16_t *KeyFirstOpen = u"first_open";

inline constexpr const char16_t *AcceptLanguage = u"pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7";

// Users whose hits are never sent.
inline constexpr const char16_t *MasterUser = u"MASTER";

inline constexpr const char16_t *MissingPropertyId = u"Google Property ID \"TID\" não informado!";

// A hit whose server does not answer gives up after this long.
inline constexpr int RequestTimeoutMs = 30000;
// How long the end of the service waits for hits still being sent.
inline constexpr int ShutdownWaitMs = 500;

} // namespace GAConstants
