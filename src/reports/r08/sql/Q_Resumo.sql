SELECT /*PRG# 8425*/
       camara,
       classificacao_rastreabilidade,
       status,
       anomalias,
       sum(classificados) classificados,
       sum(desclassificados) desclassificados,
       sum(classificados) + sum(desclassificados) total_camara
FROM (
      /*BANDA A*/
      SELECT DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') banda,
             C.NUMERO_CAMARA ||' - '||C.descricao camara,
             DA.SIGLA classificacao_rastreabilidade,
             DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 1, 1) classificados,
             0 desclassificados ,
             SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS,
             SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS,
             lpad(c.numero_camara,3,0) numero_camara_ordem
        FROM korva_pec.dia D,
             korva_pec.tipificacao_gado T,
             korva_pec.lote_abate L,
             korva_pec.destino_abate DA,
             korva_pec.ordem_compra_gado OC,
             korva_mat.camara C,
             korva_mat.endereco_almoxarifado E,
             korva_pcp.linha_producao LP,
             korva_pec.registro_abate R,
             KORVA_PEC.PARAMETROS PR             
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND R.id_tipificacao           = T.id_tipificacao_gado
         AND R.id_lote_abate            = L.id_lote_abate
         AND R.codigo_empresa           = LP.codigo_empresa
         AND D.id_dia(+)                = R.id_dia
         AND C.id_camara                = E.Id_Camara  
         /*FILTRO_ID_CAMARAS*/
         AND C.ATIVO = 1
         AND C.TIPO_CAMARA = 'C'
         AND R.id_endereco_almoxarifado = E.id_endereco_almoxarifado
         AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
         AND OC.id_linha_producao       = LP.id_linha_producao
         AND NVL(R.PROCEDENCIA_CAMARA, NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))         = DA.id_destino_abate
         and not exists (select 1 
                          from korva_pec.v_descricao_ponto_controle vp
                              ,korva_pec.historico_anomalia hh
                         where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                           and nvl(vp.ORDEM,0) < 7
                           and hh.id_registro_abate = r.id_registro_abate
                           and hh.resultado_classificacao in ('NR','NE')
                           and hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))
         AND LP.id_linha_producao       = :id_linha_producao
         AND R.data_abate               = :data_abate
         and (((:filtrarProcedencia = 1) and 
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND 
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

union all

     SELECT DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB') banda,
            C.NUMERO_CAMARA ||' - '||C.descricao  camara,
            DA.SIGLA classificacao_rastreabilidade,
            0 classificados,
            DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 1, 1) desclassificados ,
            SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))),1,100) STATUS,
            SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB')),0,40) ANOMALIAS,
            lpad(c.numero_camara,3,0) numero_camara_ordem
       FROM korva_pcp.linha_producao LP,
            korva_pec.registro_abate R,
            korva_pec.tipificacao_gado T,
            korva_pec.lote_abate L,
            korva_pec.destino_abate DA,
            korva_pec.ordem_compra_gado OC,
            korva_mat.camara C,
            korva_mat.endereco_almoxarifado E,
            KORVA_PEC.PARAMETROS PR
      WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
        AND R.id_tipificacao           = T.id_tipificacao_gado
        AND R.id_lote_abate            = L.id_lote_abate
        AND R.codigo_empresa           = LP.codigo_empresa
        AND C.id_camara                = E.id_camara
        /*FILTRO_ID_CAMARAS*/
        AND C.ATIVO = 1
        AND C.TIPO_CAMARA = 'C'
        AND R.id_endereco_almoxarifado = E.id_endereco_almoxarifado
        AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
        AND OC.id_linha_producao       = LP.id_linha_producao
        AND NVL(R.PROCEDENCIA_CAMARA, NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))        = DA.id_destino_abate
        and exists (select 1 
                      from korva_pec.v_descricao_ponto_controle vp
                          ,korva_pec.historico_anomalia hh
                     where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                       and nvl(vp.ORDEM,0) < 7
                       and hh.id_registro_abate = r.id_registro_abate
                       and hh.resultado_classificacao in ('NR','NE')
                       and hh.banda = DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0),1, 'A', 'AB'))
        AND LP.id_linha_producao       = :id_linha_producao
        AND R.data_abate               = :data_abate
        and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
        AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))                 

      UNION ALL

      /*BANDA B*/
      SELECT 'B' banda,
             C.NUMERO_CAMARA ||' - '||C.descricao camara,
             DA.SIGLA classificacao_rastreabilidade,
             1 classificados,
             0 desclassificados ,
             SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS,
             SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS,
             lpad(c.numero_camara,3,0) numero_camara_ordem
        FROM korva_pec.dia D,
             korva_pec.tipificacao_gado T,
             korva_pec.lote_abate L,
             korva_pec.destino_abate DA,
             korva_pec.ordem_compra_gado OC,
             korva_mat.camara C,
             korva_mat.endereco_almoxarifado E,
             korva_pcp.linha_producao LP,
             korva_pec.registro_abate R,
             KORVA_PEC.PARAMETROS PR
       WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
         AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
         AND R.id_tipificacao_b           = T.id_tipificacao_gado
         AND R.id_lote_abate            = L.id_lote_abate
         AND R.codigo_empresa           = LP.codigo_empresa
         AND D.id_dia(+)                = R.id_dia
         AND C.id_camara                = E.Id_Camara
         /*FILTRO_ID_CAMARAS*/
         AND C.ATIVO = 1
         AND C.TIPO_CAMARA = 'C'
         AND R.id_endereco_almoxarifado_B = E.id_endereco_almoxarifado
         AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
         AND OC.id_linha_producao       = LP.id_linha_producao
         AND NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))         = DA.id_destino_abate
         and not exists (select 1 
                          from korva_pec.v_descricao_ponto_controle vp
                              ,korva_pec.historico_anomalia hh
                         where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                           and nvl(vp.ORDEM,0) < 7
                           and hh.id_registro_abate = r.id_registro_abate
                           and hh.resultado_classificacao in ('NR','NE')
                           and hh.banda = 'B')
         AND LP.id_linha_producao       = :id_linha_producao
         AND R.data_abate               = :data_abate
         and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
         AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))

union all

     SELECT 'B' banda,
            C.NUMERO_CAMARA ||' - '||C.descricao  camara,
            DA.SIGLA classificacao_rastreabilidade,
            0 classificados,
            1 desclassificados ,
            SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE,'B')),1,100) STATUS,
            SUBSTR(KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(R.ID_REGISTRO_ABATE, 'CAM', 0, 0, 'B'),0,40) ANOMALIAS,
            lpad(c.numero_camara,3,0) numero_camara_ordem
       FROM korva_pcp.linha_producao LP,
            korva_pec.registro_abate R,
            korva_pec.tipificacao_gado T,
            korva_pec.lote_abate L,
            korva_pec.destino_abate DA,
            korva_pec.ordem_compra_gado OC,
            korva_mat.camara C,
            korva_mat.endereco_almoxarifado E,
            KORVA_PEC.PARAMETROS PR
      WHERE PR.CODIGO_EMPRESA(+)       = OC.CODIGO_EMPRESA
        AND NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
        AND R.id_tipificacao_b           = T.id_tipificacao_gado
        AND R.id_lote_abate            = L.id_lote_abate
        AND R.codigo_empresa           = LP.codigo_empresa
        AND C.id_camara                = E.id_camara
        /*FILTRO_ID_CAMARAS*/
        AND C.ATIVO = 1
        AND C.TIPO_CAMARA = 'C'
        AND R.id_endereco_almoxarifado_b = E.id_endereco_almoxarifado
        AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
        AND OC.id_linha_producao       = LP.id_linha_producao
        AND NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))        = DA.id_destino_abate               
        AND LP.id_linha_producao       = :id_linha_producao
        AND R.data_abate               = :data_abate
        and (((:filtrarProcedencia = 1) and
               (da.sigla in (select caracter from korva.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
        AND (((:FILTRARLOTE = 1) AND
               (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
              (:FILTRARLOTE = 0))
              
        and exists (select 1 
                      from korva_pec.v_descricao_ponto_controle vp
                          ,korva_pec.historico_anomalia hh
                     where hh.ponto_controle = vp.PONTO_CONTROLE(+)
                       and nvl(vp.ORDEM,0) < 7
                       and hh.id_registro_abate = r.id_registro_abate
                       and hh.resultado_classificacao in ('NR','NE')
                       and hh.banda = 'B')
)
GROUP BY numero_camara_ordem, camara,classificacao_rastreabilidade, status, anomalias
ORDER BY numero_camara_ordem, camara,classificacao_rastreabilidade
