/*
 * Holds, as SQL text, the functions and procedures that give a PostgreSQL server the plant's
 * packages, and hands them out as one script. What a connection must remember lives in its own
 * settings, written with set_config's last argument false so that they outlast the transaction:
 * set_empresa writes korva.empresa and get_empresa reads it back, an empty text meaning NULL. The
 * destination and anomaly packages are thin wrappers that each pass fixed flags to one shared
 * function, conforming_destinations or anomaly_codes. Those two rely on the same helpers for
 * checking the band, matching it and ordering the control points.
 */
#include "plantdb/server_packages.h"

namespace korva::plantdb {

namespace {

// Application errors carry SQLSTATE KAnnn, which the client reads as ORA-20nnn (the packages'
// raise_application_error codes). Text comparisons that order or match codes use COLLATE "C", the
// byte order the embedded file uses, whatever the database's locale.
constexpr const char* kSessionPackage = R"SQL(
CREATE PROCEDURE korva.set_nls_parameters() LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('korva.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('korva.nls_numeric_characters', ',.', false);
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
END $$;

-- The connected user's name as the plant's tables hold it (SET ROLE does not change it).
CREATE FUNCTION korva.connected_user() RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT upper(session_user::text)::varchar
$$;

CREATE FUNCTION korva.permissao_empresa(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.usuario_empresa u
                            WHERE u.usuario = korva.connected_user() AND u.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END::numeric
$$;

-- Company 0 stands for "no company" (a connection opened without a default company); any other code
-- must exist and be one the connected user may see.
CREATE PROCEDURE korva.pkg_korva__set_empresa(p_empresa numeric) LANGUAGE plpgsql AS $$
BEGIN
  IF p_empresa IS NULL THEN
    PERFORM set_config('korva.empresa', '', false);
    RETURN;
  END IF;
  IF p_empresa <> 0 THEN
    IF p_empresa <> trunc(p_empresa)
       OR NOT EXISTS (SELECT 1 FROM korva_fis.empresa e WHERE e.codigo_empresa = p_empresa) THEN
      RAISE EXCEPTION USING ERRCODE = 'KA001', MESSAGE = 'Empresa ' || p_empresa || ' não cadastrada.';
    END IF;
    IF korva.permissao_empresa(p_empresa) = 0 THEN
      RAISE EXCEPTION USING ERRCODE = 'KA002', MESSAGE = 'O usuário ' || korva.connected_user() ||
        ' não tem permissão de acesso à empresa ' || p_empresa || '.';
    END IF;
  END IF;
  PERFORM set_config('korva.empresa', trunc(p_empresa)::text, false);
END $$;

CREATE FUNCTION korva.pkg_korva__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('korva.empresa', true), '')::numeric
$$;

-- The time from one date-time to another, in days, whichever comes first.
CREATE FUNCTION korva.diferenca_data_hora(p_inicio timestamp(0), p_fim timestamp(0)) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT trim_scale(abs(extract(epoch FROM (p_fim - p_inicio))) / 86400)
$$;

-- A number of days as hours and minutes in one number: 1.5 days -> 36.00, 26 h 30 min -> 26.30.
CREATE FUNCTION korva.horas(p_dias numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT sign(p_dias) * trim_scale(trunc(m / 60) + mod(m, 60) / 100)
    FROM (SELECT round(abs(p_dias) * 1440) AS m) minutos
$$;

-- The connection's own objects: the selection table (KORVA.CLAUSULA_IN) and an empty company, called
-- once when a connection opens. The table lives as long as the connection and no other sees it. Its
-- statements always name the key: the (numero, chave) index keeps their plans sound although a
-- temporary table is never analysed by the server on its own. Number first: a key read whole
-- (WHERE chave = n) is then read in the order its rows were written, as on the file, which the
-- filters' captions and lists show.
CREATE PROCEDURE korva.make_session_objects() LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS clausula_in (
    chave numeric, numero numeric, data timestamp(0), caracter varchar(4000) COLLATE "C");
  CREATE INDEX IF NOT EXISTS clausula_in_numero ON pg_temp.clausula_in (numero);
  CREATE INDEX IF NOT EXISTS clausula_in_chave ON pg_temp.clausula_in (numero, chave);
  PERFORM set_config('korva.empresa', '', false);
END $$;
)SQL";

// The three name lookups give NULL for an unknown lot or a missing joined row, and nullif turns an
// empty name into NULL as Oracle would; in the third, one NULL among name, city and state makes
// the whole text NULL. The traced total covers a half-open day: for the 10th at 14:30 it counts
// from the 10th at 00:00 up to, not including, the 11th at 00:00. v_key stays NULL once the
// transaction has an id, so the count is then made afresh and not kept. Key and total are written
// together and must stay a pair.
constexpr const char* kLotPackages = R"SQL(
CREATE FUNCTION korva_pec.pkg_lote_abate__nome_pecuarista_lote(p_lote numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT nullif(e.nome, '')::varchar FROM korva_pec.lote_abate l
    JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN korva_ven.entidade e ON e.id_entidade = o.id_entidade_pecuarista
   WHERE l.id_lote_abate = p_lote
$$;

CREATE FUNCTION korva_pec.pkg_lote_abate__propriedade_rural_lote(p_lote numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT nullif(p.nome, '')::varchar FROM korva_pec.lote_abate l
    JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN korva_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
   WHERE l.id_lote_abate = p_lote
$$;

-- "Fazenda Santa Rita - Promissão/SP"
CREATE FUNCTION korva_pec.pkg_lote_abate__propriedade_rural_lote_cidade(p_lote numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT nullif(p.nome || ' - ' || p.cidade || '/' || p.uf, '')::varchar FROM korva_pec.lote_abate l
    JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN korva_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
   WHERE l.id_lote_abate = p_lote
$$;

-- Animals slaughtered on the line that day (whole day, whatever the time given) that carry a DIA
-- document, i.e. that are traced. Reports call it once per row with the same line and day: the last
-- answer is kept with the connection and given again while the rows it counted cannot have changed,
-- that is under the same snapshot (no other transaction ended since) and with no change of this
-- transaction's own (none has an id before its first change).
CREATE FUNCTION korva_pec.pkg_ordem_compra_gado__total_abatido_rastreado(p_linha numeric, p_data timestamp(0))
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_key text;
  v_total numeric;
BEGIN
  IF p_linha IS NULL OR p_data IS NULL THEN
    RETURN NULL;
  END IF;
  IF txid_current_if_assigned() IS NULL THEN
    v_key := pg_current_snapshot()::text || '|' || p_linha::text || '|' || date_trunc('day', p_data)::text;
    IF current_setting('korva.traced_total_key', true) = v_key THEN
      RETURN current_setting('korva.traced_total')::numeric;
    END IF;
  END IF;
  SELECT count(*) INTO v_total FROM korva_pec.registro_abate r
    JOIN korva_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE r.data_abate >= date_trunc('day', p_data) AND r.data_abate < date_trunc('day', p_data) + interval '1 day'
     AND o.id_linha_producao = p_linha AND r.id_dia IS NOT NULL;
  IF v_key IS NOT NULL THEN
    PERFORM set_config('korva.traced_total_key', v_key, false),
            set_config('korva.traced_total', v_total::text, false);
  END IF;
  RETURN v_total;
END $$;
)SQL";

// The band argument (side A, side B or both), in upper case; any other text is refused.
constexpr const char* kBandAndOrder = R"SQL(
CREATE FUNCTION korva_pec.checked_band(p_banda varchar) RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF upper(p_banda) IN ('A', 'B', 'AB') THEN
    RETURN upper(p_banda);
  END IF;
  RAISE EXCEPTION USING ERRCODE = 'KA003', MESSAGE = 'Banda inválida: ''' || p_banda || ''' (use A, B ou AB).';
END $$;

-- NVL(ORDEM, 0) of a control point; 0 for a point that does not exist.
CREATE FUNCTION korva_pec.point_order(p_ponto varchar) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT p.ordem FROM korva_pec.ponto_controle p WHERE p.ponto_controle = p_ponto), 0)
$$;

-- Whether an anomaly recorded on `p_gravada` counts for the side asked: 'A' sees A and the whole
-- carcass, 'B' likewise, 'AB' sees all.
CREATE FUNCTION korva_pec.band_applies(p_gravada varchar, p_banda varchar) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_banda = 'AB' OR p_gravada = 'AB' OR p_gravada = p_banda
$$;
)SQL";

// A side conforms to an active market destination (type 'P') unless the destination requires
// traceability and the animal has no DIA or a disqualified one; or the DIA's motive, or that of an
// anomaly recorded on the side (up to the chamber's order when asked as of the chamber), is one the
// destination lists as disqualifying; or (not as of the chamber) a pH reading of the side lies
// outside the destination's limits for the opening's maturation, or the destination has limits and
// the side has no reading.
constexpr const char* kDestinationPackage = R"SQL(
CREATE FUNCTION korva_pec.conforming_destinations(p_registro numeric, p_banda varchar, p_ate_camara boolean)
RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_banda varchar;
  v_tem_dia boolean;
  v_motivo_dia varchar;
  v_ordem_maxima numeric := 1e9;
BEGIN
  IF p_registro IS NULL OR nullif(p_banda, '') IS NULL THEN
    RETURN NULL;
  END IF;
  v_banda := korva_pec.checked_band(p_banda);
  SELECT r.id_dia IS NOT NULL, d.motivo_desclassificacao INTO v_tem_dia, v_motivo_dia
    FROM korva_pec.registro_abate r LEFT JOIN korva_pec.dia d ON d.id_dia = r.id_dia
   WHERE r.id_registro_abate = p_registro;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF p_ate_camara THEN
    v_ordem_maxima := coalesce((SELECT coalesce(p.ordem, 0) FROM korva_pec.ponto_controle p
                                 WHERE p.ponto_controle = 'CAM'), 0);
  END IF;
  RETURN (
    SELECT nullif(string_agg(d.sigla, ',' ORDER BY d.prioridade NULLS LAST, d.sigla COLLATE "C"), '')
      FROM korva_pec.destino_abate d
     WHERE d.tipo_destino = 'P' AND d.ativo = 1
       AND NOT (d.exige_rastreabilidade = 1 AND (NOT v_tem_dia OR v_motivo_dia IS NOT NULL))
       AND NOT EXISTS (
             SELECT 1 FROM korva_pec.destino_abate_motivo m
              WHERE m.id_destino_abate = d.id_destino_abate AND m.desclassifica = 1
                AND m.motivo_desclassificacao = v_motivo_dia)
       AND NOT EXISTS (
             SELECT 1 FROM korva_pec.historico_anomalia h
               JOIN korva_pec.destino_abate_motivo m
                 ON m.motivo_desclassificacao = h.motivo_desclassificacao
                AND m.id_destino_abate = d.id_destino_abate AND m.desclassifica = 1
              WHERE h.id_registro_abate = p_registro AND korva_pec.band_applies(h.banda, v_banda)
                AND korva_pec.point_order(h.ponto_controle) <= v_ordem_maxima)
       AND (p_ate_camara
            OR num_nonnulls(d.minimo_ph, d.limite_ph, d.minimo_ph_maturado, d.limite_ph_maturado) = 0
            OR (EXISTS (SELECT 1 FROM korva_pec.historico_abertura_camara_item i
                         WHERE i.id_registro_abate = p_registro AND i.valor_ph IS NOT NULL
                           AND (v_banda = 'AB' OR (v_banda = 'A' AND i.banda = 1) OR (v_banda = 'B' AND i.banda = 2)))
                AND NOT EXISTS (
                      SELECT 1 FROM korva_pec.historico_abertura_camara_item i
                        JOIN korva_pec.historico_abertura_camara h
                          ON h.id_historico_abertura_camara = i.id_historico_abertura_camara
                       WHERE i.id_registro_abate = p_registro AND i.valor_ph IS NOT NULL
                         AND (v_banda = 'AB' OR (v_banda = 'A' AND i.banda = 1) OR (v_banda = 'B' AND i.banda = 2))
                         AND (i.valor_ph < CASE WHEN h.maturacao = 1 THEN d.minimo_ph_maturado ELSE d.minimo_ph END
                              OR i.valor_ph > CASE WHEN h.maturacao = 1 THEN d.limite_ph_maturado ELSE d.limite_ph END))))
  );
END $$;

CREATE FUNCTION korva_pec.pkg_destino_abate__concatena_destino(p_registro numeric, p_banda varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT korva_pec.conforming_destinations(p_registro, p_banda, false)
$$;

CREATE FUNCTION korva_pec.pkg_destino_abate__concatena_destino_camara(p_registro numeric, p_banda varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT korva_pec.conforming_destinations(p_registro, p_banda, true)
$$;
)SQL";

// The disqualification codes recorded for a slaughter record, joined with commas in ascending code
// order: those of one control point, or those after it in the order of the line. Only results 'NR'
// and 'NE' with p_so_desclassifica = 1; each code once with p_distinto = 1.
constexpr const char* kAnomalyPackage = R"SQL(
CREATE FUNCTION korva_pec.anomaly_codes(p_registro numeric, p_ponto varchar, p_so_desclassifica numeric,
                                            p_distinto numeric, p_banda varchar, p_depois_do_ponto boolean,
                                            p_inclui_ponto numeric)
RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_banda varchar;
  v_codigos numeric[];
BEGIN
  IF p_registro IS NULL OR nullif(p_ponto, '') IS NULL OR nullif(p_banda, '') IS NULL THEN
    RETURN NULL;
  END IF;
  v_banda := korva_pec.checked_band(p_banda);
  v_codigos := ARRAY(
    SELECT m.codigo FROM korva_pec.historico_anomalia h
      JOIN korva_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
     WHERE h.id_registro_abate = p_registro
       AND (coalesce(p_so_desclassifica, 0) <> 1 OR h.resultado_classificacao IN ('NR', 'NE'))
       AND korva_pec.band_applies(h.banda, v_banda)
       AND CASE WHEN p_depois_do_ponto
                THEN korva_pec.point_order(h.ponto_controle) > korva_pec.point_order(p_ponto)
                     OR (coalesce(p_inclui_ponto, 0) = 1 AND h.ponto_controle = p_ponto)
                ELSE h.ponto_controle = p_ponto END
     ORDER BY m.codigo);
  IF coalesce(p_distinto, 0) = 1 THEN
    v_codigos := ARRAY(SELECT DISTINCT c FROM unnest(v_codigos) c ORDER BY c);
  END IF;
  RETURN nullif(array_to_string(v_codigos, ','), '');
END $$;

CREATE FUNCTION korva_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(
  p_registro numeric, p_ponto varchar, p_so_desclassifica numeric, p_distinto numeric, p_banda varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT korva_pec.anomaly_codes(p_registro, p_ponto, p_so_desclassifica, p_distinto, p_banda, false, 0)
$$;

CREATE FUNCTION korva_pec.pkg_historico_anomalia__concat_anomalias_maior_q_ponto(
  p_registro numeric, p_ponto varchar, p_so_desclassifica numeric, p_inclui_ponto numeric, p_banda varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT korva_pec.anomaly_codes(p_registro, p_ponto, p_so_desclassifica, 0, p_banda, true, p_inclui_ponto)
$$;
)SQL";

}  // namespace

std::string serverPackageStatements() {
  // PostgreSQL by default checks a LANGUAGE sql body when the function is created, so the schemas
  // and tables must exist before this script runs, and each wrapper must follow the function it
  // calls. Plain CREATE, without OR REPLACE, makes a second run on the same database fail. In the
  // anomaly package codes sort as numbers: 12, 7 and 7 give "7,7,12", or "7,12" with p_distinto =
  // 1. "After the point" is strict: from order 30, a point at 40 counts and another at 30 does
  // not, while p_inclui_ponto = 1 adds only the named point itself.
  return std::string(kSessionPackage) + kLotPackages + kBandAndOrder + kDestinationPackage + kAnomalyPackage;
}

}  // namespace korva::plantdb
