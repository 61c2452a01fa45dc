#pragma once

// The engine notifications that ask the hub to redraw parts of the role, posted with no object whenever the role
// record changes. Posters and listeners use these constants, never a spelled-out text.
namespace refresh {

inline constexpr char MainUi[] = "refresh_main_ui";
inline constexpr char Gold[] = "refresh_main_ui_gold";
inline constexpr char Gem[] = "refresh_main_ui_gem";
inline constexpr char Atk[] = "refresh_main_ui_atk";
inline constexpr char Def[] = "refresh_main_ui_def";
inline constexpr char Hp[] = "refresh_main_ui_hp";
inline constexpr char Energy[] = "refresh_main_ui_tili";
inline constexpr char Vip[] = "refresh_main_ui_vip";
inline constexpr char Level[] = "refresh_main_ui_level";
inline constexpr char HeroExp[] = "refresh_main_ui_hero_exp";
inline constexpr char Skill[] = "refresh_main_ui_skill";
inline constexpr char Colour[] = "refresh_main_ui_color";
inline constexpr char Texture[] = "refresh_main_ui_texture";
inline constexpr char UnreadMail[] = "UnReadMail";
inline constexpr char RoleInfo[] = "Role_Info_Update";

}  // namespace refresh
