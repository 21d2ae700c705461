# Fails when a number reaches a text by another road than the one rule (NumberFormat::plain, and
# NumberFormat::format for display patterns). Qt writes a double in its shortest form
# (QVariant(200000.0).toString() is "2e+05") or with six digits (QString::number(12345678.0) is
# "1.23457e+07"), and the driver hands a scaled NUMERIC over as such a text.
#   cmake -DSRC=<repository>/src [-DLIBS=<static libraries, separated by commas> -DNM=<nm>] -P CheckNumberText.cmake
# The sources: a value's text cleaned by NumericText ("2e+05" -> "205"); a scaled NUMERIC column,
# named by the schema, written with QVariant::toString; QString::number of a double.
# The sources also: printf formats of a double (asprintf "%g", "%f", "%e"), std::to_string, and a
# QVariant of a computed figure written by toString ("2e+05"): made and written on one line, or
# given the figure (declared with it, assigned it, setValue) and written on a later line; a
# figure is a product or quotient, a toDouble(), or a variable the file declares a double.
# The libraries (exact, whatever the source says): every object that calls Qt's own formatting of
# a double (QString::number, QString::arg, QString::setNum, QLocale::toString, QByteArray::number,
# QTextStream << double, QJsonValue of a double) or the standard library's (std::to_string of a
# double) is named in the allow-list below with the reason it may.
# A fetched decimal column reaches the program as its stored digits (core/FetchedFigures), so a
# bare toString() of a fetched value is no road; these are the roads of computed doubles.
cmake_minimum_required(VERSION 3.22)
if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "give -DSRC=<the src folder>")
endif()

# <object or source file>|<what it calls>|why it may
set(_allowed
  "NumberFormat.cpp|QString::number(double|the rule itself"
  "ExcelTemplate.cpp|QString::number(double|a number cell's stored value in the sheet's XML, 17 digits that read back as the same double"
  "ExcelTemplate.cpp|QString::arg(double|a font size in a style key"
  "ExcelTemplateFormat.cpp|QString::arg(double|a font size in a style key"
  "ExcelWriter.cpp|QString::arg(double|a font size in a style key"
  "XlsxPackage.cpp|QString::arg(double|a part's size in megabytes in a refusal, fixed with no decimals"
  "XlsCellRecords.cpp|QString::number(double|a cell that holds no finite number, written as its word"
  "ShownNumber.cpp|QString::number(double|a sheet's exponent format: fifteen significant digits split into mantissa and power"
  "FWK2032Ledger.cpp|QLocale::toString(double|processing hours with the two fixed decimals their column holds"
  "FWK2032Input.cpp|printf of a double|processing hours with the two fixed decimals their column holds"
)
set(_errors "")

function(allowed file what out)
  set(_ok FALSE)
  foreach(_a IN LISTS _allowed)
    string(REPLACE "|" ";" _parts "${_a}")
    list(GET _parts 0 _file)
    list(GET _parts 1 _what)
    if(file STREQUAL _file AND what STREQUAL _what)
      set(_ok TRUE)
    endif()
  endforeach()
  set(${out} ${_ok} PARENT_SCOPE)
endfunction()

# ---- the libraries ----
if(LIBS)
  string(REPLACE "," ";" LIBS "${LIBS}")
  if(NOT NM)
    set(NM nm)
  endif()
  foreach(_lib IN LISTS LIBS)
    if(_lib STREQUAL "")
      continue()
    endif()
    # Every symbol (std::to_string of a double is a template the object itself instantiates),
    # only the lines that name a formatting of a double.
    execute_process(COMMAND "${NM}" -C -A "${_lib}"
                    COMMAND grep -E "(number|arg|setNum|toString|operator<<|QJsonValue)\\((double|float)|__to_xstring"
                    OUTPUT_VARIABLE _out ERROR_QUIET RESULTS_VARIABLE _rcs)
    list(GET _rcs 0 _rc)
    if(NOT _rc EQUAL 0)
      list(APPEND _errors "cannot read ${_lib}")
      continue()
    endif()
    string(REPLACE "\n" ";" _lines "${_out}")
    foreach(_l IN LISTS _lines)
      if(_l MATCHES " [UW] .*__to_xstring")
        set(_what "std::to_string(double")
      elseif(_l MATCHES " U (QString::number|QString::arg|QString::setNum|QLocale::toString|QByteArray::number|QByteArray::setNum)\\((double|float)")
        string(REGEX MATCH "(QString::number|QString::arg|QString::setNum|QLocale::toString|QByteArray::number|QByteArray::setNum)\\((double|float)" _what "${_l}")
      elseif(_l MATCHES " U QTextStream::operator<<\\((double|float)")
        set(_what "QTextStream::operator<<(double")
      elseif(_l MATCHES " U QJsonValue::QJsonValue\\(double")
        set(_what "QJsonValue::QJsonValue(double")
      else()
        continue()
      endif()
      string(REGEX REPLACE "\\(float$" "(double" _what "${_what}")
      # "lib.a:Object.cpp.o:  U symbol": the object is named after its source
      string(REGEX MATCH "[^:/]+\\.(cpp|cc|c)\\.o:" _obj "${_l}")
      string(REGEX REPLACE "\\.o:$" "" _file "${_obj}")
      allowed("${_file}" "${_what}" _ok)
      if(NOT _ok)
        list(APPEND _errors "${_file} calls ${_what}): a number into text goes through NumberFormat::plain (or NumberFormat::format for a display pattern)")
      endif()
    endforeach()
  endforeach()
endif()

# ---- the sources ----
# The scaled NUMERIC columns the schema declares: the driver hands them over as a double's text.
set(_scaled "")
file(GLOB _defs "${SRC}/core/TableDefs*.cpp")
foreach(_d IN LISTS _defs)
  file(STRINGS "${_d}" _nums REGEX "Num\\(\"[A-Z_0-9]+\", *[0-9]+, *[1-9]")
  foreach(_n IN LISTS _nums)
    string(REGEX MATCHALL "Num\\(\"[A-Z_0-9]+\", *[0-9]+, *[1-9]" _each "${_n}")
    foreach(_e IN LISTS _each)
      string(REGEX REPLACE "^Num\\(\"([A-Z_0-9]+)\".*$" "\\1" _c "${_e}")
      list(APPEND _scaled "${_c}")
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _scaled)
list(JOIN _scaled "|" _scaledAlt)

# Whether an expression is a computed figure: a product or quotient, a toDouble(), or one of the
# file's double variables.
function(computed expr doubles out)
  set(_is FALSE)
  if(expr MATCHES "[]A-Za-z0-9_)][ \t]*[*/][ \t]*[A-Za-z0-9_(.]" OR expr MATCHES "toDouble\\(")
    set(_is TRUE)
  else()
    foreach(_d IN LISTS doubles)
      if(expr MATCHES "(^|[^A-Za-z0-9_.>])${_d}([^A-Za-z0-9_(]|$)")
        set(_is TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${_is} PARENT_SCOPE)
endfunction()

# A QVariant given a computed figure on one line and written by toString() on a later one.
function(heldFigures file name errors)
  set(_errs "${${errors}}")
  file(STRINGS "${file}" _all)
  set(_doubles "")
  set(_variants "")
  set(_held "")
  foreach(_l IN LISTS _all)
    if(_l MATCHES "^[ \t]*//")
      continue()
    endif()
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(double|qreal|float)[ \t&]+[A-Za-z_][A-Za-z0-9_]*" _ds "${_l}")
    foreach(_d IN LISTS _ds)
      string(REGEX REPLACE "^.*[ \t&]([A-Za-z_][A-Za-z0-9_]*)$" "\\1" _n "${_d}")
      list(APPEND _doubles "${_n}")
    endforeach()
    foreach(_h IN LISTS _held)
      if(_l MATCHES "(^|[^A-Za-z0-9_.>])${_h}\\.toString\\(\\)")
        string(STRIP "${_l}" _shown)
        string(REPLACE ";" "" _shown "${_shown}")
        list(APPEND _errs "${name}: a computed figure held in a QVariant and written by toString (\"2e+05\"): ${_shown}")
      endif()
    endforeach()
    set(_var "")
    set(_expr "")
    if(_l MATCHES "(^|[^A-Za-z0-9_])QVariant[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*(=|\\(|{)(.*)$")
      set(_var "${CMAKE_MATCH_2}")
      set(_expr "${CMAKE_MATCH_4}")
    elseif(_l MATCHES "(^|[^A-Za-z0-9_])auto[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*(QVariant.*)$")
      set(_var "${CMAKE_MATCH_2}")
      set(_expr "${CMAKE_MATCH_3}")
    elseif(_l MATCHES "(^|[^A-Za-z0-9_])QVariant[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*;")
      list(APPEND _variants "${CMAKE_MATCH_2}")
    else()
      foreach(_v IN LISTS _variants)
        if(_l MATCHES "(^|[^A-Za-z0-9_.>])${_v}[ \t]*(=[^=]|\\.setValue\\()(.*)$")
          set(_var "${_v}")
          set(_expr "${CMAKE_MATCH_3}")
          break()
        endif()
      endforeach()
    endif()
    if(_var)
      list(APPEND _variants "${_var}")
      computed("${_expr}" "${_doubles}" _is)
      if(_is)
        list(APPEND _held "${_var}")
      endif()
    endif()
  endforeach()
  set(${errors} "${_errs}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT _files)
foreach(_f IN LISTS _files)
  get_filename_component(_name "${_f}" NAME)
  file(STRINGS "${SRC}/${_f}" _lines REGEX "toString\\(\\)|QString::number|printf|to_string")
  foreach(_l IN LISTS _lines)
    string(STRIP "${_l}" _shown)
    string(REPLACE ";" "" _shown "${_shown}")
    if(_l MATCHES "^[ \t]*//")
      continue()
    endif()
    if(_l MATCHES "NumericText\\([^;]*\\.toString\\(\\)")
      list(APPEND _errors "${_f}: NumericText of a value's text (\"2e+05\" keeps 205): NumberFormat::plain reads it whole: ${_shown}")
    endif()
    if(_scaledAlt AND _l MATCHES "\"[A-Za-z_]*\\.?(${_scaledAlt})\"[^;]*\\)\\.toString\\(\\)")
      list(APPEND _errors "${_f}: a NUMERIC column's value written by QVariant::toString (\"1e+05\"): ${_shown}")
    endif()
    if(_l MATCHES "printf\\([^;]*%[-+ #0-9.*]*[gGeEfF]")
      allowed("${_name}" "printf of a double" _ok)
      if(NOT _ok)
        list(APPEND _errors "${_f}: printf of a double (\"%g\" writes \"3e+05\"): ${_shown}")
      endif()
    endif()
    if(_l MATCHES "std::to_string\\(")
      list(APPEND _errors "${_f}: std::to_string (a double with six decimals): ${_shown}")
    endif()
    if(_l MATCHES "QVariant\\([^;]*[*/][^;]*\\)\\.toString\\(\\)")
      list(APPEND _errors "${_f}: a computed figure written by QVariant::toString (\"2e+05\"): ${_shown}")
    endif()
    if(_l MATCHES "QString::number\\([^;]*(toDouble\\(|double\\(|static_cast<double>|'[gfeGE]')")
      allowed("${_name}" "QString::number(double" _ok)
      if(NOT _ok)
        list(APPEND _errors "${_f}: QString::number of a double (\"1.23457e+07\"): ${_shown}")
      endif()
    endif()
  endforeach()
  heldFigures("${SRC}/${_f}" "${_f}" _errors)
endforeach()

if(_errors)
  list(JOIN _errors "\n  " _text)
  message(FATAL_ERROR "numbers written past the one rule:\n  ${_text}")
endif()
message(STATUS "numbers are written by the one rule")
